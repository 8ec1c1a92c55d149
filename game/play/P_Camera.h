#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"

// The point the camera follows: its start-menu placement, then its play placement.
class P_Camera : public Pellan::SingletonGame<P_Camera> {
public:
    engine::Ref<engine::Transform> CameraPoint;
    // Local positions of CameraPoint before and during play.
    glm::vec3 StartCameraPoint{0.f};
    glm::vec3 PlayCameraPoint{0.f};

    void Start() override;
    void Play();
};
