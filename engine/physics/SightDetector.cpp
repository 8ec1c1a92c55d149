#include "engine/physics/SightDetector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

REGISTER_COMPONENT(SightDetector, fieldOfView, viewDistance, layerMask, occluderMask, eyeOffset, updateRate,
                   detectTriggers);

namespace {
// How far past a collider of its own (or of the target's) a ray starts again.
constexpr float kRayRestart = 1e-3f;
// Rays cast again past skipped colliders before the line counts as blocked.
constexpr int kMaxRayRestarts = 4;
// A look due within this many seconds happens now, so 10 looks a second at 60 frames a second
// fall on every sixth frame, not now and then on the seventh.
constexpr float kLookSlack = 1e-4f;
}  // namespace

glm::vec3 SightDetector::EyePosition() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * eyeOffset;
}

glm::vec3 SightDetector::EyeForward() const {
    return transform().forward();
}

bool SightDetector::InViewCone(glm::vec3 point) const {
    const glm::vec3 eye = EyePosition();
    const glm::vec3 to = point - eye;
    const float distance = glm::length(to);
    if (distance > viewDistance) {
        return false;
    }
    // Round the up axis: both directions flattened onto the eye's horizontal plane.
    const glm::vec3 up = transform().up();
    const glm::vec3 flat = to - up * glm::dot(to, up);
    const float flatLength = glm::length(flat);
    if (flatLength < 1e-5f) {
        return true;  // straight above or below the eye
    }
    const glm::vec3 forward = EyeForward();
    const glm::vec3 ahead = forward - up * glm::dot(forward, up);
    const float aheadLength = glm::length(ahead);
    if (aheadLength < 1e-5f) {
        return false;  // looking straight up or down sees no wedge
    }
    const float cosAngle = glm::dot(flat, ahead) / (flatLength * aheadLength);
    const float half = glm::radians(std::clamp(fieldOfView, 0.0f, 360.0f) * 0.5f);
    return cosAngle >= std::cos(half) - 1e-6f;
}

bool SightDetector::IsOwn(const GameObject& object) const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (&t->gameObject() == &object) {
            return true;
        }
    }
    return false;
}

bool SightDetector::LineOfSight(glm::vec3 eye, const Collider& target) const {
    const glm::vec3 end = target.WorldCenter();
    const GameObject& targetObject = target.gameObject();
    const Rigidbody* targetBody = target.attachedRigidbody();
    glm::vec3 from = eye;
    for (int cast = 0; cast <= kMaxRayRestarts; ++cast) {
        const glm::vec3 to = end - from;
        const float length = glm::length(to);
        if (length < 1e-4f) {
            return true;
        }
        const glm::vec3 direction = to / length;
        RaycastHit hit;
        if (!Physics::Raycast(from, direction, hit, length, static_cast<std::uint32_t>(occluderMask),
                              QueryTriggerInteraction::Ignore)) {
            return true;
        }
        const GameObject& blocker = hit.collider->gameObject();
        if (&blocker == &targetObject || (targetBody && hit.collider->attachedRigidbody() == targetBody)) {
            return true;  // the first thing on the line is the target itself
        }
        if (!IsOwn(blocker)) {
            return false;
        }
        from = from + direction * (hit.distance + kRayRestart);
    }
    return false;
}

bool SightDetector::IsSeen(const GameObject& object) const {
    return std::any_of(_seen.begin(), _seen.end(), [&](const Ref<GameObject>& r) { return r.Get() == &object; });
}

void SightDetector::Look() {
    _untilLook = updateRate > 0.0f ? 1.0f / updateRate : 0.0f;
    if (!isActiveAndEnabled()) {
        return;
    }
    const glm::vec3 eye = EyePosition();
    const auto triggers = detectTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    std::vector<GameObject*> inView;
    for (Collider* c :
         Physics::OverlapSphere(eye, std::max(viewDistance, 0.0f), static_cast<std::uint32_t>(layerMask), triggers)) {
        GameObject& object = c->gameObject();
        if (IsOwn(object) || std::find(inView.begin(), inView.end(), &object) != inView.end()) {
            continue;
        }
        if (InViewCone(c->WorldCenter()) && LineOfSight(eye, *c)) {
            inView.push_back(&object);
        }
    }

    // Keep the order things came into view: the old ones still seen, then the new ones.
    std::vector<GameObject*> lost;
    std::vector<Ref<GameObject>> next;
    next.reserve(inView.size());
    for (const Ref<GameObject>& r : _seen) {
        GameObject* object = r.Get();
        if (!object) {
            continue;
        }
        if (std::find(inView.begin(), inView.end(), object) != inView.end()) {
            next.emplace_back(object);
        } else {
            lost.push_back(object);
        }
    }
    std::vector<GameObject*> found;
    for (GameObject* object : inView) {
        if (!IsSeen(*object)) {
            found.push_back(object);
            next.emplace_back(object);
        }
    }
    _seen = std::move(next);

    // Listeners may destroy or deactivate what they hear of (or this detector): hold Refs.
    std::vector<Ref<GameObject>> lostRefs(lost.begin(), lost.end());
    std::vector<Ref<GameObject>> foundRefs(found.begin(), found.end());
    // A listener that switches the watcher off ends the news: it has stopped looking.
    for (const Ref<GameObject>& r : lostRefs) {
        if (!isActiveAndEnabled()) return;
        if (GameObject* object = r.Get()) {
            ObjectLostCallback.Invoke(*object);
        }
    }
    for (const Ref<GameObject>& r : foundRefs) {
        if (!isActiveAndEnabled()) return;
        if (GameObject* object = r.Get()) {
            ObjectSeenCallback.Invoke(*object);
        }
    }
}

void SightDetector::OnEnable() {
    _untilLook = 0.0f;  // the first active frame looks
}

void SightDetector::OnDisable() {
    _seen.clear();
}

void SightDetector::Update() {
    _untilLook -= Time::deltaTime();
    if (_untilLook <= kLookSlack) {
        Look();
    }
}

}  // namespace engine
