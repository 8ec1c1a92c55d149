#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"

namespace Pellan {

// Press feedback of a button that only hears clicks: a click shrinks it to `Scale` for 0.1 s
// of game time (a click within that time starts the 0.1 s again). Its rest scale is never
// below 1 in x, so a button that was made small in the scene comes back at full size. No
// sound and no blocking, as QK_ButtonEvents.
class QK_ButtonNoEvents : public engine::Component, public engine::IPointerClickHandler {
public:
    glm::vec3 Scale{0.9f, 0.9f, 0.9f};
    // Nothing reads it.
    bool NoSound = false;

    // The rest scale is the element's local scale now, or (1, 1, 1) when that is zero or
    // its x is below 1.
    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const engine::PointerEventData& e) override;

private:
    engine::Routine ReleaseRoutine();

    glm::vec3 _currentScale{1.f};
    // The scaled element: the scale of an interface element lives on its transform.
    engine::Ref<engine::Transform> _rectTransform;
};

}  // namespace Pellan
