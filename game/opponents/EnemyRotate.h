#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/MonoBase.h"

class EnemyPath;

// Makes a pathless EnemyPath a sentry: while it sees nothing it sweeps its gaze from its own
// facing to AngleVector and back, over and over; a chase stops the sweep where it stands, and
// the sweep starts again from the stored facing once the sentry is back at its spot.
class EnemyRotate : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<::EnemyPath> EnemyPath;
    // Euler angles (degrees) of the far end of the sweep.
    glm::vec3 AngleVector{0.f};
    // Seconds of one sweep.
    float TimeRotate = 1.f;

    void Start() override;

    void Detect();
    void NotDetect();

    // --- state, read by tests ---
    bool IsRestart() const { return _isRestart; }
    bool IsSweeping() const { return _tween.IsActive(); }

private:
    engine::Tween _tween;
    glm::quat _startRotation{1.f, 0.f, 0.f, 0.f};
    bool _isRestart = false;
};
