// One frame of a busy world: 30 dynamic bodies, 40 triggers and 16 agents on a 60 x 60 map,
// through the whole engine frame on the headless host's systems (fixed steps, contact delivery,
// crowd, agent moves).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/HeadlessHost.h"

namespace {

// Counts contacts so delivery is part of what is measured.
class TriggerCounter : public engine::Component {
public:
    int enters = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
};
REGISTER_COMPONENT(TriggerCounter);

struct World {
    // made before the engine and gone after it, as the engine's objects leave its systems
    engine::HeadlessHost host;
    engine::Engine engine;
    // Members are built in the order written and torn down in reverse, so nav must stay below
    // host, whose system it refers to.
    engine::NavSystem& nav = host.nav();
    std::vector<engine::NavMeshAgent*> agents;

    World() {
        host.Install(engine);
        // A fixed seed puts the bodies, triggers and destinations in the same places on each run,
        // so runs can be compared.
        engine::Random::InitState(1);
        engine::NavGeometry geometry;
        geometry.AddFloor({0, 0, 0}, {60, 60});
        auto& floor = engine::GameObject::Create("floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {60, 1, 60};
        // A 6 by 6 grid with centres from -25 to 25, ten apart: i = 8 is column 2, row 1, so (-5,
        // 1, -15). Each box goes into both the navigation geometry and the physics world, and the
        // two must agree or agents would walk through what bodies hit.
        for (int i = 0; i < 36; ++i) {
            const glm::vec3 c(-25.f + (i % 6) * 10.f, 1.f, -25.f + (i / 6) * 10.f);
            geometry.AddBox(c, {2, 2, 2}, engine::NavSurface::Obstacle);
            auto& box = engine::GameObject::Create("obstacle");
            box.transform().SetPosition(c);
            box.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
        }
        // Loaded once all the boxes are in the geometry, and before any agent is created.
        nav.Load(geometry);
        for (int i = 0; i < 30; ++i) {
            auto& go = engine::GameObject::Create("body");
            // Dropped from 3, which clears the obstacles' tops at 2.
            go.transform().SetPosition({engine::Random::Range(-25.f, 25.f), 3.f, engine::Random::Range(-25.f, 25.f)});
            go.AddComponent<engine::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
            go.AddComponent<engine::Rigidbody>();
            go.AddComponent<TriggerCounter>();
        }
        for (int i = 0; i < 40; ++i) {
            auto& go = engine::GameObject::Create("trigger");
            go.transform().SetPosition({engine::Random::Range(-28.f, 28.f), 0.5f, engine::Random::Range(-28.f, 28.f)});
            auto& s = go.AddComponent<engine::SphereCollider>();
            s.isTrigger = true;
            s.radius = 1.5f;
            go.AddComponent<TriggerCounter>();
        }
        for (int i = 0; i < 16; ++i) {
            auto& go = engine::GameObject::Create("agent");
            // Agents start along one edge, x from -27 to 25.5 at z = -28, outside the obstacles,
            // whose nearest faces lie at z = -26.
            go.transform().SetPosition({-27.f + i * 3.5f, 0.f, -28.f});
            auto& a = go.AddComponent<engine::NavMeshAgent>();
            a.radius = 0.4f;
            agents.push_back(&a);
        }
        engine.Tick(1.f / 60.f);
        Retarget();
        for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);  // let bodies land
    }

    // Destinations come from the same seeded sequence as the placement, so an extra random call in
    // the constructor shifts those that follow it.
    void Retarget() {
        for (auto* a : agents)
            a->SetDestination({engine::Random::Range(-27.f, 27.f), 0.f, engine::Random::Range(-27.f, 27.f)});
    }
};

void BM_WorldTick(benchmark::State& state) {
    World world;
    int frame = 0;
    for (auto _ : state) {
        // Every 300 frames, five seconds of world time, the agents get new goals so that they keep
        // moving; the calls themselves are kept out of the timing.
        if (++frame % 300 == 0) {
            state.PauseTiming();
            world.Retarget();
            state.ResumeTiming();
        }
        world.engine.Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
