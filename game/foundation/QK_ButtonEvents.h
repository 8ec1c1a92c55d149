#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace Pellan {

// Press feedback of a button: it shrinks to `Scale` while the pointer is down on it and goes
// back to its rest scale when the pointer comes up or the component is disabled. It plays
// no sound and blocks no click: the button's own handlers do that.
class QK_ButtonEvents : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    glm::vec3 Scale{0.9f, 0.9f, 0.9f};
    // Nothing reads it.
    bool NoSound = false;

    // The rest scale is the element's local scale now, or (1, 1, 1) when that is zero.
    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    glm::vec3 _currentScale{1.f};
    // The scaled element: the scale of an interface element lives on its transform.
    engine::Ref<engine::Transform> _rectTransform;
};

}  // namespace Pellan
