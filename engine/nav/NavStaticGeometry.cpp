/*
 * Turns colliders into navmesh input: each static one becomes a box or a set of world-space
 * triangles, marked walkable or obstacle by its layer. LoadFromStaticColliders gathers this
 * geometry and passes it to the current NavSystem, which makes the mesh and puts it in use.
 * Colliders are told apart by dynamic_cast, and a kind not handled here adds nothing.
 */
#include "engine/nav/NavStaticGeometry.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Whether the collider stands still for good. Checked on the objects themselves, not in the
// physics world: a level reads its geometry while its objects are still waking up.
bool IsStatic(const Collider& collider) {
    if (!collider.enabled() || collider.isTrigger || !collider.gameObject().activeInHierarchy()) return false;
    // Decided before the search for a body, so a mesh collider counts even under an enabled
    // Rigidbody.
    if (dynamic_cast<const MeshCollider*>(&collider)) return true;
    const Rigidbody* body = collider.gameObject().GetComponentInParent<Rigidbody>();
    // A disabled body does not make its colliders moving ones.
    return body == nullptr || !body->enabled();
}

void AddCollider(NavGeometry& geometry, const Collider& collider, NavSurface surface) {
    const Transform& t = collider.transform();
    // A mirrored object has negative scale; the absolute value keeps box sizes positive, while the
    // center still goes through the full transform.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::quat rotation = t.rotation();
    const glm::vec3 center = t.TransformPoint(collider.center);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        geometry.AddBox(center, glm::abs(box->size) * scale, rotation, surface);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // The largest axis sets the radius: radius 0.5 under scale (1, 2, 1) gives r = 1 and a box
        // 2 on each side. The box is an obstacle even on a walkable layer.
        const float r = sphere->radius * std::max({scale.x, scale.y, scale.z});
        geometry.AddBox(center, glm::vec3(2.f * r), rotation, NavSurface::Obstacle);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int axis = std::clamp(capsule->direction, 0, 2);
        // The wider of the two cross axes sets the thickness, and the length never falls below it.
        // For direction 1, radius 0.5, height 2 and scale (1, 2, 3), across is 3 and the box is 3
        // x 4 x 3.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        glm::vec3 size(2.f * capsule->radius * across);
        size[axis] = std::max(capsule->height * scale[axis], size[axis]);
        geometry.AddBox(center, size, rotation, NavSurface::Obstacle);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        const glm::mat4 toWorld = t.localToWorldMatrix();
        // Must be read before the vertices are added: the mesh's own indices start at 0, so with 8
        // vertices already there its index 2 becomes 10.
        const int base = geometry.VertexCount();
        for (const glm::vec3& v : mesh->vertices) geometry.AddVertex(glm::vec3(toWorld * glm::vec4(v, 1.f)));
        const int count = static_cast<int>(mesh->vertices.size());
        // One or two indices left over at the end form no triangle and are ignored.
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            const int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
            // a broken index would make the builder read past the vertices
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            geometry.AddTriangle(base + a, base + b, base + c, surface);
        }
    }
}

}  // namespace

NavGeometry NavStaticGeometry::FromStaticColliders(const GameObject* root, std::uint32_t walkableLayers) {
    NavGeometry geometry;
    const auto visit = [&](const Collider& collider) {
        if (!IsStatic(collider)) return;
        const int layer = collider.gameObject().layer();
        // Bit n of the mask stands for layer n: mask 8 makes only layer 3 walkable. The shift
        // needs a layer from 0 to 31.
        const bool walkable = (walkableLayers >> layer) & 1u;
        AddCollider(geometry, collider, walkable ? NavSurface::Walkable : NavSurface::Obstacle);
    };
    if (root) {
        for (const Collider* c : root->GetComponentsInChildren<Collider>()) visit(*c);
    } else {
        for (const Collider* c : FindObjectsOfType<Collider>()) visit(*c);
    }
    return geometry;
}

Result<std::shared_ptr<const NavMesh>> NavStaticGeometry::LoadFromStaticColliders(const GameObject* root,
                                                                                  std::uint32_t walkableLayers,
                                                                                  const NavBuildSettings& settings) {
    NavSystem* system = NavSystem::Current();
    if (!system) return Fail("no navigation system is installed");
    const NavGeometry geometry = FromStaticColliders(root, walkableLayers);
    if (geometry.Empty()) {
        // Drops the mesh in use, so agents do not go on walking a floor that no longer matches the
        // level.
        system->Clear();
        return Fail("the level has no static colliders");
    }
    return system->Load(geometry, settings);
}

}  // namespace engine
