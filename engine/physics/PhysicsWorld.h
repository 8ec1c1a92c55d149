#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// One Bullet world with plain handles: bodies (dynamic or kinematic) and colliders (box,
// sphere, capsule, static mesh), each collider static or carried by a body. Owns every Bullet
// object it makes; nothing of Bullet shows here.
//
// Contacts are found per step and reported per pair of colliders. Which pairs report what:
//
//   solid unless named | static    | static trigger | kinematic | kinematic trigger | dynamic   | dynamic trigger
//   -------------------+-----------+----------------+-----------+-------------------+-----------+----------------
//   static             | -         | -              | -         | trigger           | collision | trigger
//   static trigger     | -         | -              | trigger   | trigger           | trigger   | trigger
//   kinematic          | -         | trigger        | -         | trigger           | collision | trigger
//   kinematic trigger  | trigger   | trigger        | trigger   | trigger           | trigger   | trigger
//   dynamic            | collision | trigger        | collision | trigger           | collision | trigger
//   dynamic trigger    | trigger   | trigger        | trigger   | trigger           | trigger   | trigger
//
// In words: a pair with a trigger in it reports trigger events when at least one side has a
// body (kinematic counts); two solids report collisions when at least one is dynamic; nothing
// between two static colliders, nor between kinematic/static solids. On top of the table both
// colliders must accept each other's layer (mask bit of the other's layer set on both sides),
// and the colliders of one body never meet each other. Pairs that report nothing also never
// touch physically, so a mask that excludes a pair lets the two pass through each other.
//
// The solid colliders of one body move as one shape; the broadphase tests their masks and
// layers together, the report still names the child collider that touched.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The table above as a function (null: the pair reports nothing).
    static std::optional<ContactKind> PairReport(BodyKind a, bool triggerA, BodyKind b, bool triggerB);

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // --- bodies ---
    BodyId CreateBody(const BodyDesc& desc);
    // The body's colliders stay, as static colliders where the body stood.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    BodyKind Kind(BodyId body) const;

    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    bool UseGravity(BodyId body) const;
    void SetKinematic(BodyId body, bool kinematic);
    bool IsKinematic(BodyId body) const;
    void SetDrag(BodyId body, float drag);
    float Drag(BodyId body) const;
    void SetAngularDrag(BodyId body, float angularDrag);
    float AngularDrag(BodyId body) const;
    void SetConstraints(BodyId body, std::uint32_t constraints);
    std::uint32_t Constraints(BodyId body) const;

    // Velocities of kinematic bodies are the ones their last Move implied; setting them does nothing.
    glm::vec3 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 AngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, glm::vec3 angularVelocity);
    // Dynamic bodies only (kinematic ones ignore forces); wakes a sleeping body.
    void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);

    glm::vec3 Position(BodyId body) const;
    glm::quat Rotation(BodyId body) const;
    // Teleports: no velocity is implied and nothing is pushed on the way.
    void SetPosition(BodyId body, glm::vec3 position);
    void SetRotation(BodyId body, glm::quat rotation);
    void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    // Kinematic bodies: goes to the pose during the next step, pushing dynamic bodies on the way.
    // Dynamic bodies: the same as SetPose.
    void Move(BodyId body, glm::vec3 position, glm::quat rotation);

    bool IsSleeping(BodyId body) const;
    void WakeUp(BodyId body);

    // --- colliders ---
    ColliderId CreateCollider(const ColliderDesc& desc);
    // Ends the collider's contacts with exit events.
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;

    // Disabling takes the collider out of the world and ends its contacts with exit events
    // (queued at once); enabling puts it back, and its contacts start again at the next step.
    void SetEnabled(ColliderId collider, bool enabled);
    bool Enabled(ColliderId collider) const;
    void SetTrigger(ColliderId collider, bool isTrigger);
    bool IsTrigger(ColliderId collider) const;
    void SetLayer(ColliderId collider, int layer);
    int Layer(ColliderId collider) const;
    void SetMask(ColliderId collider, std::uint32_t mask);
    std::uint32_t Mask(ColliderId collider) const;
    std::uint64_t UserId(ColliderId collider) const;
    void SetShape(ColliderId collider, const ColliderShape& shape);
    void SetOffset(ColliderId collider, glm::vec3 center, glm::quat localRotation);
    // The owner pose of a static collider (ignored for colliders on a body).
    void SetStaticPose(ColliderId collider, glm::vec3 position, glm::quat rotation);
    // Puts the collider on `body`, or makes it static where it stands when `body` is none.
    // Mesh colliders stay static.
    void Attach(ColliderId collider, BodyId body);
    BodyId AttachedBody(ColliderId collider) const;
    // The shape's centre in the world.
    glm::vec3 WorldCenter(ColliderId collider) const;

    // --- joints ---
    // None when either body is unknown or both are the same. A joint acts while both of its
    // bodies are in the world and one of them is dynamic (two kinematic bodies are moved by
    // code alone); it goes with either body.
    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    // The joint takes part in the simulation right now.
    bool IsActive(JointId joint) const;

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t JointCount() const;

    // --- simulation ---
    // One simulation step of `dt` seconds, then the contact diff against the previous step
    // appended to the event queue. dt <= 0 does nothing.
    void Step(float dt);
    // Events since the last drain, in a stable order (pairs by creation order of their colliders).
    const std::vector<ContactEvent>& PendingEvents() const;
    std::vector<ContactEvent> TakeEvents();

    // --- queries (see the current poses, also between steps) ---
    // The user ids of every enabled collider on a layer of `mask` whose shape overlaps the
    // sphere, each once, in creation order of the colliders.
    std::vector<std::uint64_t> OverlapSphere(glm::vec3 center, float radius, std::uint32_t mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Include) const;
    std::vector<ColliderId> OverlapSphereColliders(glm::vec3 center, float radius, std::uint32_t mask = kAllLayers,
                                                   QueryTriggers triggers = QueryTriggers::Include) const;
    // The nearest hit along the ray within maxDistance (at most 10 km); shapes that hold the
    // origin are not hit.
    std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Include) const;
    // Each ray as Raycast answers it. The colliders near the bundle are gathered once for all:
    // for a few short rays in one place (a character feeling for the ground) that is most of
    // the cost of casting them one by one. The body `ignore` and what it carries are not hit
    // (the caster's own body, which its rays start inside).
    std::vector<std::optional<PhysicsHit>> Raycasts(const std::vector<RayQuery>& rays, std::uint32_t mask = kAllLayers,
                                                    QueryTriggers triggers = QueryTriggers::Include,
                                                    BodyId ignore = {}) const;
    // A sphere swept along the ray; `distance` is how far its centre travelled to the hit.
    std::optional<PhysicsHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                         std::uint32_t mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Include) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
