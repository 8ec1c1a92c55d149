#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Pellan {

enum class RotateAxis { X = 0, Y = 1, Z = 2 };

// Keeps its object turning about one local axis, `speed` degrees per step of a sixtieth of a
// second (a step never takes less than one frame). Angles are not wrapped.
class RotateItem : public engine::Component {
public:
    RotateAxis axis = RotateAxis::X;
    // Degrees taken off the angle at every step: positive values turn the negative way.
    float speed = 0.f;
    engine::Ref<engine::Transform> trans;
    // Current local rotation as Euler angles in degrees.
    glm::vec3 rotation{0.f};

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Steps go on but leave the angle alone.
    void Stop() { _isPlay = false; }
    void Play() { _isPlay = true; }
    // Jumps to `angle` and turns on from there.
    void Play(const glm::quat& angle);

    bool IsPlaying() const { return _isPlay; }

private:
    engine::Routine StepRoutine();
    engine::Transform& Target();

    // Zero until the first frame, so the very first wait is a single frame.
    float _waitForSeconds = 0.f;
    bool _isPlay = false;
    engine::RoutineHandle _step;
};

}  // namespace Pellan
