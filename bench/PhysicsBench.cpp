// One fixed step of a level-sized world: 30 dynamic bodies on a floor among 40 triggers
// (pickups, attack areas), with the contact events drained as the game does each step;
// and the sphere query the hunters and the magnet make every frame.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

std::vector<BodyId> BuildLevel(PhysicsWorld& world) {
    std::vector<BodyId> bodies;
    ColliderDesc floor;
    floor.shape = BoxShape{{40.f, 0.5f, 40.f}};
    floor.position = {0.f, -0.5f, 0.f};
    world.CreateCollider(floor);

    std::uint64_t id = 1;
    for (int i = 0; i < 30; ++i) {
        BodyDesc bd;
        bd.position = {static_cast<float>(i % 6) * 3.f - 7.5f, 0.5f + static_cast<float>(i / 6) * 0.3f,
                       static_cast<float>(i / 6) * 3.f - 6.f};
        // Movers keep some speed so the step does real work instead of sleeping.
        bd.velocity = {static_cast<float>(i % 3) - 1.f, 0.f, static_cast<float>(i % 5) * 0.5f - 1.f};
        BodyId body = world.CreateBody(bd);
        bodies.push_back(body);
        ColliderDesc cd;
        cd.body = body;
        cd.userId = id++;
        cd.shape = (i % 2) ? ColliderShape(BoxShape{{0.4f, 0.4f, 0.4f}}) : ColliderShape(CapsuleShape{0.3f, 1.2f});
        cd.layer = 1;
        world.CreateCollider(cd);
    }
    for (int i = 0; i < 40; ++i) {
        ColliderDesc td;
        td.isTrigger = true;
        td.userId = id++;
        td.layer = 2;
        td.shape = (i % 2) ? ColliderShape(SphereShape{1.f}) : ColliderShape(BoxShape{{0.5f, 0.5f, 0.5f}});
        td.position = {static_cast<float>(i % 8) * 2.5f - 9.f, 0.5f, static_cast<float>(i / 8) * 3.f - 7.f};
        world.CreateCollider(td);
    }
    return bodies;
}

void BM_Step30Bodies40Triggers(benchmark::State& state) {
    PhysicsWorld world;
    BuildLevel(world);
    // Settle first, so the measured steps are the steady state of a running level.
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    std::size_t events = 0;
    for (auto _ : state) {
        world.Step(0.02f);
        events += world.TakeEvents().size();
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step30Bodies40Triggers)->Unit(benchmark::kMicrosecond);

// The same world kept awake: every body is steered each step, as bots and carried items are,
// so nothing falls asleep and every pair is tested anew.
void BM_Step30MovingBodies40Triggers(benchmark::State& state) {
    PhysicsWorld world;
    const std::vector<BodyId> bodies = BuildLevel(world);
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    std::size_t events = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
            world.SetVelocity(bodies[i], {2.f * std::cos(a), 0.f, 2.f * std::sin(a)});
        }
        world.Step(0.02f);
        events += world.TakeEvents().size();
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step30MovingBodies40Triggers)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    PhysicsWorld world;
    BuildLevel(world);
    world.Step(0.02f);
    std::size_t found = 0;
    for (auto _ : state) found += world.OverlapSphere({0.f, 0.5f, 0.f}, 6.f).size();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// Listens to every contact of its object, as the game's items and zones do.
class Listener : public Component {
public:
    int heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnCollisionStay(Collision&) override { ++heard; }
};

// The same level as game objects: the whole fixed step of the physics system (transform and
// field sync, the step, write-back, delivery to components), driven through Engine::Tick.
void BM_SystemFixedStep(benchmark::State& state) {
    Engine engine;
    PhysicsSystem physics;
    engine.AddSystem(physics);
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<BoxCollider>().size = {80.f, 1.f, 80.f};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject& go = GameObject::Create("Mover");
        go.transform().SetPosition(
            {static_cast<float>(i % 6) * 3.f - 7.5f, 0.6f, static_cast<float>(i / 6) * 3.f - 6.f});
        bodies.push_back(&go.AddComponent<Rigidbody>());
        bodies.back()->constraints = BodyConstraints::FreezeRotation;
        if (i % 2) {
            go.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.8f};
        } else {
            go.AddComponent<CapsuleCollider>().height = 1.2f;
        }
        go.AddComponent<Listener>();
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& go = GameObject::Create("Zone");
        go.transform().SetPosition(
            {static_cast<float>(i % 8) * 2.5f - 9.f, 0.5f, static_cast<float>(i / 8) * 3.f - 7.f});
        if (i % 2) {
            go.AddComponent<SphereCollider>().isTrigger = true;
        } else {
            go.AddComponent<BoxCollider>().isTrigger = true;
        }
        go.AddComponent<Listener>();
    }
    engine.RunFrames(25, 0.02f);
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
            bodies[i]->SetVelocity({2.f * std::cos(a), 0.f, 2.f * std::sin(a)});
        }
        physics.FixedStep(0.02f);
    }
}
BENCHMARK(BM_SystemFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
