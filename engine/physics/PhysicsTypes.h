#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Handles into a PhysicsWorld. A handle outlives its target safely: once the collider or body
// is destroyed its slot's generation moves on, setters ignore the stale handle and getters
// return defaults. A default-constructed handle is "none".
struct ColliderId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

struct BodyId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct JointId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(JointId, JointId) = default;
};

// How AddForce / AddTorque read their vector.
enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

enum class BodyKind : std::uint8_t {
    Static,     // a collider with no body
    Kinematic,  // moved by code, pushes dynamic bodies, never pushed
    Dynamic,    // moved by the simulation
};

enum class ContactKind : std::uint8_t { Trigger, Collision };
enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

enum class QueryTriggers : std::uint8_t { Include, Ignore };

// Freeze flags for BodyDesc::constraints; the values are the usual engine ones so scene
// documents can store them as numbers.
namespace BodyConstraints {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t FreezePositionX = 2;
inline constexpr std::uint32_t FreezePositionY = 4;
inline constexpr std::uint32_t FreezePositionZ = 8;
inline constexpr std::uint32_t FreezePosition = 14;
inline constexpr std::uint32_t FreezeRotationX = 16;
inline constexpr std::uint32_t FreezeRotationY = 32;
inline constexpr std::uint32_t FreezeRotationZ = 64;
inline constexpr std::uint32_t FreezeRotation = 112;
inline constexpr std::uint32_t FreezeAll = 126;
}  // namespace BodyConstraints

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// --- shapes (sizes are final: the caller folds in any scale) ---
struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
// Along the local Y axis; `height` is the total height, both caps included (at least 2 * radius).
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.f;
};
// Triangles by index triples. Meshes are level geometry: always static, never on a body.
struct MeshShape {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    // Offset of the shape from its owner (the body, or the static pose below).
    glm::vec3 center{0.f};
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    bool isTrigger = false;
    int layer = 0;                    // 0-31
    std::uint32_t mask = kAllLayers;  // the layers this collider meets
    std::uint64_t userId = 0;         // handed back in events and queries
    bool enabled = true;
    // The body that carries the collider; none makes it static at `position` / `rotation`.
    BodyId body;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct BodyDesc {
    float mass = 1.f;
    bool useGravity = true;
    bool isKinematic = false;
    // Per-second damping: each step scales the velocity by max(0, 1 - drag * dt).
    float drag = 0.f;
    float angularDrag = 0.05f;
    std::uint32_t constraints = BodyConstraints::None;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f};
};

// A ball joint with limits, as a limb hangs on a body: `bodyB` may turn about the shared anchor
// within a cone of `swingSpan` around the twist axis and twist about that axis by at most
// `twistSpan` either way (both radians). The anchor and the axis are in `bodyA`'s own space; the
// pose of the two bodies relative to each other at creation is the joint's rest. `bodyB` none
// holds `bodyA` to the world at the anchor. The two bodies of a joint never collide with each
// other.
struct JointDesc {
    BodyId bodyA;
    BodyId bodyB;
    glm::vec3 anchor{0.f};
    glm::vec3 axis{0.f, 1.f, 0.f};
    float swingSpan = 0.7f;
    float twistSpan = 0.35f;
};

// One contact change between two colliders, `a` being the older of the two (creation order).
// For collisions, `point` / `normal` (pointing from b towards a) / `relativeVelocity`
// (a's velocity minus b's) describe the deepest contact point; they are zero for triggers and exits.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ContactKind kind = ContactKind::Trigger;
    ColliderId a, b;
    std::uint64_t userA = 0, userB = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    glm::vec3 relativeVelocity{0.f};
};

// One ray of a bundle cast together.
struct RayQuery {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, -1.f, 0.f};
    float maxDistance = 0.f;
};

struct PhysicsHit {
    ColliderId collider;
    std::uint64_t userId = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

}  // namespace engine
