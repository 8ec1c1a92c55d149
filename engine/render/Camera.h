#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

// What a camera paints before the scene: the sky gradient of the scene's RenderSettings, or
// its own background colour.
enum class CameraClearFlags { Skybox, SolidColor };

// A perspective view from its object's transform: it looks along the transform's forward
// (+Z), with its up (+Y) up on screen and its right (+X) to the right.
// The scene is drawn through the active camera: the enabled camera on an active object with
// the highest `depth`; among equals the one created first.
class Camera : public Component {
public:
    // Vertical field of view, degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};

    // The active camera, or nullptr when none is enabled.
    static Camera* main();

    // World to OpenGL eye space (right-handed, looking down -Z): our world is left-handed,
    // so the camera's forward axis is flipped here, never in the image.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point to pixels of a `width` x `height` image: x to the right, y downwards from
    // the top, z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float width, float height) const;
};

}  // namespace engine
