/*
 * Follows a level from its colliders to a walkable mesh. The first tests collect static colliders
 * into geometry and check which ones count, how their layer classes them and where they land in
 * world space. The later ones put a surface component on a level root, which builds the mesh when
 * it wakes and builds again after a watched door has changed and come to rest. Engine and
 * navigation system must exist before the level, since the objects register with the running
 * engine and waking triggers the build.
 */
#include "engine/nav/NavStaticGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::kNavWalkableAreaMask;
using engine::NavMeshSurface;
using engine::NavPathStatus;
using engine::NavSurface;
using engine::NavSystem;

constexpr int kGround = 8;
// Layers are numbered but masks hold one bit per layer: layer 8 becomes 1 << 8 = 256.
constexpr std::uint32_t kGroundMask = 1u << kGround;

// A box collider of `size` (by the object's scale) at `center`, on `layer`, under `parent`.
GameObject& Box(const char* name, glm::vec3 center, glm::vec3 size, int layer = 0,
                engine::Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name);
    go.SetLayer(layer);
    // The false argument drops the world position, so the centre set next is relative to the
    // parent.
    if (parent) go.transform().SetParent(parent, false);
    go.transform().SetLocalPosition(center);
    go.transform().SetLocalScale(size);
    go.AddComponent<BoxCollider>();
    return go;
}

int Count(const engine::NavGeometry& g, NavSurface surface) {
    // Surfaces holds one entry per triangle, so a box adds 12 to the count.
    return static_cast<int>(std::count(g.Surfaces().begin(), g.Surfaces().end(), surface));
}

TEST(NavStaticGeometry, StaticCollidersBecomeGroundOrObstacleByLayer) {
    engine::Engine engine;
    Box("floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
    Box("crate", {3, 0.5f, 3}, {1, 1, 1});
    // From here to the switched-off box, each object has one trait that must exclude it: trigger,
    // rigidbody, inactive object or disabled collider.
    Box("trigger", {-3, 1, -3}, {2, 2, 2}).GetComponent<BoxCollider>()->isTrigger = true;
    Box("ball", {-3, 1, 3}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
    Box("hidden", {3, 1, -3}, {1, 1, 1}).SetActive(false);
    Box("switched off", {5, 1, -5}, {1, 1, 1}).GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject& ramp = GameObject::Create("ramp");
    ramp.transform().SetPosition({0, 0, 8});
    auto& mesh = ramp.AddComponent<engine::MeshCollider>();
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.triangles = {0, 1, 2, 0, 1, 7};  // the second triangle names a vertex that is not there

    const engine::NavGeometry g = engine::NavStaticGeometry::FromStaticColliders(nullptr, kGroundMask);
    EXPECT_EQ(Count(g, NavSurface::Walkable), 12) << "the floor";
    // The crate gives 12 and the ramp 1. A bad index drops its own triangle but not the rest of
    // the mesh.
    EXPECT_EQ(Count(g, NavSurface::Obstacle), 12 + 1) << "the crate and the ramp's one good triangle";

    float top = -1e9f, left = 1e9f, far = -1e9f;
    for (int v = 0; v < g.VertexCount(); ++v) {
        top = std::max(top, g.Vertices()[3 * v + 1]);
        left = std::min(left, g.Vertices()[3 * v]);
        far = std::max(far, g.Vertices()[3 * v + 2]);
    }
    // The crate is centred at 0.5 and 1 high, so it ends at 1. The trigger would reach 2 and the
    // ball 1.5, so this also shows that they were left out.
    EXPECT_FLOAT_EQ(top, 1.f) << "the crate's top, in world space";
    EXPECT_FLOAT_EQ(left, -10.f) << "the floor scaled by its object";
    EXPECT_FLOAT_EQ(far, 10.f);
}

TEST(NavStaticGeometry, OnlyTheRootsOwnTreeCountsWhenGiven) {
    engine::Engine engine;
    GameObject& level = GameObject::Create("level");
    level.transform().SetPosition({100, 0, 0});
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, kGround, &level.transform());
    Box("elsewhere", {0, -0.5f, 0}, {10, 1, 10}, kGround);

    const engine::NavGeometry g = engine::NavStaticGeometry::FromStaticColliders(&level, kGroundMask);
    ASSERT_EQ(g.TriangleCount(), 12);
    float left = 1e9f;
    for (int v = 0; v < g.VertexCount(); ++v) left = std::min(left, g.Vertices()[3 * v]);
    // The root stands at x = 100 and the floor is 10 wide, so its left edge is 100 - 5 = 95.
    EXPECT_FLOAT_EQ(left, 95.f) << "placed under the level's transform, far from the other floor";
    // Without a root both floors count, 12 triangles each.
    EXPECT_EQ(engine::NavStaticGeometry::FromStaticColliders(nullptr, kGroundMask).TriangleCount(), 24);
}

// A 20 x 20 floor with a wall across it at z = 0 whose 3 m gap a door fills; the surface on the
// level root watches the door.
struct DoorLevel {
    GameObject* root = nullptr;
    GameObject* door = nullptr;
    NavMeshSurface* surface = nullptr;

    DoorLevel() {
        // Without the batch the surface could wake as soon as it is added, before it has a layer
        // mask, a floor or a door to watch.
        engine::LifecycleBatch batch;  // the surface wakes once the whole level exists
        root = &GameObject::Create("level");
        surface = &root->AddComponent<NavMeshSurface>();
        surface->walkableLayers = static_cast<int>(kGroundMask);
        engine::Transform* t = &root->transform();
        Box("floor", {0, -0.5f, 0}, {20, 1, 20}, kGround, t);
        // This wall ends at x = -1.5 and its twin starts at 1.5. The door is 3.2 wide and so
        // overlaps both by 0.1, leaving no slit when closed.
        Box("wall left", {-6, 1.5f, 0}, {9, 3, 0.5f}, 0, t);
        Box("wall right", {6, 1.5f, 0}, {9, 3, 0.5f}, 0, t);
        door = &Box("door", {0, 1.5f, 0}, {3.2f, 3, 0.4f}, 0, t);
        surface->watch = {engine::Ref<GameObject>(door)};
    }

    // Asks for a path from one side of the wall to the other; it is complete just when the doorway
    // is open.
    static NavPathStatus Through() {
        return NavSystem::CalculatePath({0, 0, -6}, {0, 0, 6}, kNavWalkableAreaMask).status;
    }
};

TEST(NavMeshSurface, TheLevelGetsItsMeshWhenItWakes) {
    engine::Engine engine;
    NavSystem nav;
    engine.AddSystem(nav);
    DoorLevel level;
    EXPECT_EQ(level.surface->BuildCount(), 1);
    engine::NavMeshHit hit;
    EXPECT_TRUE(NavSystem::SamplePosition({5, 0, 5}, 0.5f, kNavWalkableAreaMask, hit)) << "the floor";
    // The wall is 3 m high, so this point lies on its top. Being outside the ground layer makes it
    // an obstacle, which carries no mesh.
    EXPECT_FALSE(NavSystem::SamplePosition({6, 3, 0}, 0.5f, kNavWalkableAreaMask, hit)) << "no island on the wall";
    EXPECT_EQ(DoorLevel::Through(), NavPathStatus::Partial) << "the closed door parts the level";
    // Half a second of frames, to show that the surface does not rebuild without a change.
    engine.RunFrames(30);
    EXPECT_EQ(level.surface->BuildCount(), 1) << "nothing moved, nothing is built";
}

TEST(NavMeshSurface, AWatchedDoorThatOpenedIsWalkedThroughOnceItStandsStill) {
    for (const bool slide : {true, false}) {
        SCOPED_TRACE(slide ? "sliding up" : "hidden");
        // A new engine and level for each way of opening, so build counts start from zero again.
        engine::Engine engine;
        NavSystem nav;
        engine.AddSystem(nav);
        DoorLevel level;
        if (slide) {
            // up by 0.3 m a frame for half a second, as a tween would
            for (int i = 0; i < 30; ++i) {
                // Thirty steps of 0.3 m lift the door by 9 m, well clear of the doorway.
                level.door->transform().Translate({0, 0.3f, 0}, true);
                engine.Tick(1.f / 60.f);
                // Each movement must restart the wait; otherwise the mesh would be built with the
                // door halfway up.
                ASSERT_EQ(level.surface->BuildCount(), 1) << "not rebuilt while it moves, frame " << i;
            }
        } else {
            level.door->SetActive(false);
        }
        // Waits out the settling time at 60 frames a second, with three frames to spare for
        // noticing the change and building.
        engine.RunFrames(static_cast<int>(level.surface->settleSeconds * 60.f) + 3);
        EXPECT_EQ(level.surface->BuildCount(), 2);
        EXPECT_EQ(DoorLevel::Through(), NavPathStatus::Complete);
        // A further second without movement shows that the rebuild does not set off another one.
        engine.RunFrames(60);
        EXPECT_EQ(level.surface->BuildCount(), 2) << "built once for the new layout";
    }
}

TEST(NavMeshSurface, WithoutANavigationSystemItSaysSoAndBuildsNothing) {
    engine::Engine engine;
    // Capture must begin before the level is created, because the message is logged while the
    // surface wakes.
    engine::LogCapture log;
    DoorLevel level;
    EXPECT_EQ(level.surface->BuildCount(), 0);
    EXPECT_TRUE(log.Contains("no navigation system")) << "an error line names the cause";
}

}  // namespace
