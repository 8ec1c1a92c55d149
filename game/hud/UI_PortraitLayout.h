#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MonoBase.h"

// An element placed one way on a wide screen and another on a tall one: its RectTransform as
// the scene sets it holds on a landscape screen, these values on a portrait one (the canvas
// taller than wide). Where a popup must keep clear of the advertisements at the bottom centre,
// a wide screen leaves room beside them and a tall one above them.
class UI_PortraitLayout : public Pellan::MonoBase {
public:
    // --- set in the scene: the RectTransform on a portrait screen ---
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.f, 0.f};
    glm::vec2 SizeDelta{100.f, 100.f};

    // Keeps the landscape placement the scene gave.
    void Awake() override;
    void OnEnable() override;
    // Follows the screen when it turns (or the window is resized).
    void LateUpdate() override;

    // The portrait placement is in use.
    bool IsPortrait() const { return _portrait; }

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void Apply();

    engine::Ref<engine::RectTransform> _rect;
    Placement _landscape{};
    bool _portrait = false;
    bool _applied = false;
};
