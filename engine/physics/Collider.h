#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// The base of the collider components. A collider takes part in the physics world while it is
// enabled on an active object; it rides on the Rigidbody of its object or of the nearest
// ancestor that has one, and is static otherwise. Its layer is its object's layer; which layers
// it meets comes from the layer collision matrix (Physics::IgnoreLayerCollision).
//
// `isTrigger`, `center`, the shape fields and the transform may be changed at any time: the
// physics system picks the changes up before each step and before the first query of a frame.
// A bare Collider (no shape) collides with nothing.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.f};  // in the object's local space

    // The body this collider rides on, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is in the physics world.
    bool InWorld() const;
    // The shape's centre in the world.
    glm::vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    // --- for the physics system ---
    using ShapeKey = std::array<float, 8>;
    // The shape at the given scale; none when there is nothing to collide with.
    virtual std::optional<ColliderShape> BuildShape(glm::vec3 lossyScale) const { return std::nullopt; }
    // Changes whenever BuildShape would give a different shape.
    virtual ShapeKey ShapeOf(glm::vec3 lossyScale) const { return {}; }
    // The shape's own turn inside the object (capsules along X or Z).
    virtual glm::quat ShapeRotation() const { return glm::quat(1.f, 0.f, 0.f, 0.f); }

    ColliderId PhysicsId() const { return _id; }
    std::uint64_t UserId() const { return _userId; }

private:
    friend class PhysicsSystem;
    PhysicsSystem* _system = nullptr;
    ColliderId _id;
    std::uint64_t _userId = 0;
    bool _hasShape = false;
    // What the world was last told, to send only changes.
    Rigidbody* _body = nullptr;
    bool _trigger = false;
    int _layer = 0;
    std::uint32_t _mask = kAllLayers;
    ShapeKey _shapeKey{};
    glm::vec3 _scale{1.f};
    glm::vec3 _posePosition{0.f};
    glm::quat _poseRotation{1.f, 0.f, 0.f, 0.f};
    // What the last sync read, so an unchanged collider costs a few compares.
    std::uint64_t _componentsSeen = 0;
    std::uint64_t _bodiesSeen = 0;
    std::uint64_t _poseStamp = ~std::uint64_t{0};
    const Rigidbody* _poseBody = nullptr;
    glm::vec3 _centerSeen{0.f};
    glm::quat _shapeRotationSeen{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
