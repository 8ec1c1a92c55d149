/*
 * Picks the active camera and builds the matrices that carry a point from the world through eye
 * and clip space to pixels. WorldToScreenPoint chains ViewMatrix and ProjectionMatrix, so it
 * follows the same conventions as they do. Nothing is cached: the methods read the current
 * transform and fields.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ZORV_ENUM(engine::CameraClearFlags, Skybox, SolidColor);

namespace engine {

REGISTER_COMPONENT(Camera, fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags, backgroundColor);

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        // Strictly greater, so on equal depth the camera met first stays.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale on the camera's object must not squash the picture: only place and turn.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    // Z is mirrored after the inverse: for an unturned camera at the origin, (0, 0, 5) becomes (0,
    // 0, -5).
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero: near 10 with far 5 gives 10.01.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float width, float height) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix(height > 0.f ? width / height : 1.f) * eye;
    // A point in the camera's own plane has w = 0, which must not be divided by.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * width, (0.5f - ndcY * 0.5f) * height, -eye.z};
}

}  // namespace engine
