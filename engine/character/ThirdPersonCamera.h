#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

class CharacterInput;

// A follow camera on the object it moves: looks at `target` (plus `targetOffset`) from
// `followDistance` away, turned by `yaw` about the vertical axis and tilted by `pitch`
// (positive looks down on the target), clamped to [minPitch, maxPitch]. Look input (from
// `input`, in look units: x turns right, y looks up) is applied in LateUpdate, after the
// character moved. With `followSmoothing` > 0 the pivot trails the target (higher is
// tighter); with `collisionPullIn` the camera comes closer when something on
// `collisionMask` stands between it and the target.
class ThirdPersonCamera : public Component {
public:
    Ref<Transform> target;
    glm::vec3 targetOffset{0.f, 1.5f, 0.f};
    float followDistance = 5.f;
    float yaw = 0.f;
    float pitch = 20.f;
    float minPitch = -30.f;
    float maxPitch = 75.f;
    // Degrees per look unit.
    glm::vec2 lookSensitivity{1.f, 1.f};
    float followSmoothing = 0.f;
    bool collisionPullIn = false;
    float collisionRadius = 0.2f;
    int collisionMask = static_cast<int>(Physics::DefaultRaycastLayers);
    Ref<CharacterInput> input;

    void Start() override;
    void LateUpdate() override;

    // Applies a look input at once (what LateUpdate does with `input`).
    void AddLook(const glm::vec2& look);
    // Puts the camera where it belongs now, without smoothing.
    void SnapToTarget();

    glm::vec3 pivot() const { return _pivot; }

private:
    void Place(float dt);
    glm::vec3 _pivot{0.f};
    bool _hasPivot = false;
};

}  // namespace engine
