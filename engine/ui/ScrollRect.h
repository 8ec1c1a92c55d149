#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Vec2Record.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A scroll view: dragging (or the wheel) moves `content` inside `viewport` (its own
// rectangle when unset). The normalized position runs from 0 (content's left / bottom
// edge at the viewport's) to 1 (right / top edge at the viewport's). Elastic content
// settles at the edge when the drag ends; Clamped never leaves it; content smaller than
// the viewport stays where its pivot puts it.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float scrollSensitivity = 1.f;

    Callback<const glm::vec2&> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

private:
    struct Bounds {
        Rect view;
        Rect content;
        glm::vec2 contentPivot{0.5f};
    };
    bool GetBounds(Bounds& out) const;
    // Moves the content by `delta` (canvas units of the viewport's space) on the enabled axes.
    void MoveContent(glm::vec2 delta);
    // The move that brings the content back inside the viewport.
    glm::vec2 ClampOffset() const;
    float CanvasUnitsPerPixel() const;
};

}  // namespace engine

ZORV_ENUM(engine::ScrollMovement, Unrestricted, Elastic, Clamped);
