#include "engine/character/CharacterMovement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

REGISTER_COMPONENT(engine::CharacterMovement, gravityScale, slopeLimit, groundSnapDistance, groundMask);

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
// Gap under the capsule that still counts as standing when arriving from the air: the
// contact solver keeps a resting capsule a hair above the floor.
constexpr float kContactSkin = 0.05f;
// Ground steeper than the limit, or ground approached while rising, is no ground.
constexpr float kRiseThreshold = 0.01f;

}  // namespace

void CharacterMovement::Awake() {
    GameObject& go = gameObject();
    Rigidbody* body = go.GetComponent<Rigidbody>();
    if (!body) body = &go.AddComponent<Rigidbody>();
    CapsuleCollider* capsule = go.GetComponent<CapsuleCollider>();
    if (!capsule) capsule = &go.AddComponent<CapsuleCollider>();
    // The movement owns the vertical motion (gravity, snapping) and the facing; the body
    // only resolves contacts.
    body->isKinematic = false;
    body->useGravity = false;
    body->constraints = static_cast<int>(BodyConstraints::FreezeRotation);
    _body.Reset(body);
    _capsule.Reset(capsule);
}

CharacterMovement::GroundHit CharacterMovement::FindGround() const {
    GroundHit best;
    const CapsuleCollider* capsule = _capsule.Get();
    if (!capsule) return best;
    const glm::vec3 scale = transform().lossyScale();
    const float radius = capsule->radius * std::max(std::abs(scale.x), std::abs(scale.z));
    const float height = std::max(capsule->height * std::abs(scale.y), 2.f * radius);
    const glm::vec3 bottomSphere = capsule->WorldCenter() - kUp * (height * 0.5f - radius);
    // The centre and four points around it, so that standing on an edge still finds the
    // ground. Every ray starts inside the own capsule, so the own body is left out.
    const float o = radius * 0.6f;
    const std::array<glm::vec3, 5> offsets{
        glm::vec3(0.f), {o, 0.f, 0.f}, {-o, 0.f, 0.f}, {0.f, 0.f, o}, {0.f, 0.f, -o}};
    const float minNormalY = std::cos(glm::radians(std::clamp(slopeLimit, 0.f, 90.f)));
    std::vector<RayQuery> rays;
    std::array<float, 5> drops{};  // one per offset
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // how far the capsule's surface lies below the sphere centre at this offset
        drops[i] = std::sqrt(std::max(0.f, radius * radius - glm::dot(offsets[i], offsets[i])));
        rays.push_back({bottomSphere + offsets[i], -kUp, drops[i] + groundSnapDistance + kContactSkin});
    }
    std::vector<RaycastHit> hits;
    std::vector<bool> found;
    Physics::Raycasts(rays, hits, found, static_cast<std::uint32_t>(groundMask), QueryTriggerInteraction::Ignore,
                      _body.Get());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (!found[i]) continue;
        const RaycastHit& hit = hits[i];
        if (hit.normal.y < minNormalY) continue;
        const float drop = drops[i];
        const float gap = hit.distance - drop;
        if (!best.found || gap < best.gap) {
            best.found = true;
            best.gap = gap;
            best.normal = hit.normal;
        }
    }
    return best;
}

void CharacterMovement::ProbeGround() {
    const GroundHit ground = FindGround();
    _grounded = ground.found && ground.gap <= kContactSkin;
    _groundNormal = _grounded ? ground.normal : kUp;
}

bool CharacterMovement::Simulate(const glm::vec3& horizontalVelocity, float launchSpeed, float dt) {
    Rigidbody* body = _body.Get();
    if (!body || !(dt > 0.f)) return false;
    const glm::vec3 current = body->velocity();
    const glm::vec3 horizontal(horizontalVelocity.x, 0.f, horizontalVelocity.z);
    const bool wasGrounded = _grounded;
    glm::vec3 next = horizontal;

    if (launchSpeed > 0.f) {
        next.y = launchSpeed;
        _rising = true;
        _grounded = false;
        _groundNormal = kUp;
    } else {
        if (_rising && current.y <= kRiseThreshold) _rising = false;
        const GroundHit ground = _rising ? GroundHit{} : FindGround();
        // once on the ground, small drops and slopes down are followed; from the air only contact lands
        const float reach = wasGrounded ? groundSnapDistance + kContactSkin : kContactSkin;
        const bool onGround = ground.found && ground.gap <= reach;
        if (onGround) {
            // walk along the ground plane at the asked speed
            const float speed = glm::length(horizontal);
            glm::vec3 along = horizontal - ground.normal * glm::dot(horizontal, ground.normal);
            const float alongLen = glm::length(along);
            if (alongLen > 1e-6f) along *= speed / alongLen;
            next = along;
            // close the gap within this step; a capsule already touching is left to the contacts
            next.y += ground.gap > 0.f ? -ground.gap / dt : 0.f;
            _groundNormal = ground.normal;
        } else {
            next.y = current.y + Physics::gravity().y * gravityScale * dt;
            _groundNormal = kUp;
        }
        _grounded = onGround;
    }
    body->SetVelocity(next);
    _velocity = next;
    return _grounded && !wasGrounded;
}

glm::vec3 CharacterMovement::velocity() const {
    if (const Rigidbody* body = _body.Get()) return body->velocity();
    return _velocity;
}

void CharacterMovement::SetVelocity(const glm::vec3& v) {
    _velocity = v;
    if (Rigidbody* body = _body.Get()) body->SetVelocity(v);
    if (v.y <= kRiseThreshold) _rising = false;
}

void CharacterMovement::Teleport(const glm::vec3& position) {
    transform().SetPosition(position);
    _rising = false;
    SetVelocity(glm::vec3(0.f));
    // the world must see the new pose before the ground is looked for under it
    if (Engine::HasCurrent()) PhysicsSystem::Current().SyncTransforms();
    ProbeGround();
}

}  // namespace engine
