#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pellan {

// The behaviour base of the game's components: caches the own transform and remembers
// where the object stood and how large it was when it was created, so it can be put back.
// Derived classes that override Awake call MonoBase::Awake() first.
class MonoBase : public engine::Component {
public:
    // the own transform; lives exactly as long as this component
    engine::Transform* trans = nullptr;
    glm::vec3 BeginPosition{0.f};
    glm::vec3 BeginLocalPosition{0.f};
    glm::vec3 BeginScale{1.f};

    // Taken once, when the object is created; re-enabling does not refresh them.
    void Awake() override;

    void SetActive(bool status);
    void ResetPositionToBegin();
    void ResetLocalPositionToBegin();
    void ResetScale();
};

}  // namespace Pellan
