// The view cones of a prank level at its busiest: 10 watchers and 30 things to see (the player,
// the bots, items on the same layers) in a 40 × 40 room with 16 walls. How long one look of
// every watcher takes (the frame where they all look at once), and what they cost a 60 Hz frame
// at 10 looks a second while everything moves.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SightDetector.h"

namespace {

using namespace engine;

constexpr int kWatchers = 10;
constexpr int kTargets = 30;
constexpr int kTargetLayer = 9;

struct Room {
    std::vector<SightDetector*> watchers;
    std::vector<Transform*> targets;
};

// Watchers on a ring looking inwards at odd angles, targets spread over the middle, walls
// between some of them: about half the targets near a watcher are hidden or out of its wedge.
Room BuildRoom(bool withWatchers) {
    Room room;
    GameObject& floor = GameObject::Create("Floor");
    floor.SetLayer(8);
    floor.transform().SetPosition({0.f, -0.5f, 0.f});
    floor.AddComponent<BoxCollider>().size = {40.f, 1.f, 40.f};
    for (int i = 0; i < 16; ++i) {
        GameObject& wall = GameObject::Create("Wall");
        const float a = static_cast<float>(i) * 0.39f;
        wall.transform().SetPosition({std::cos(a) * (4.f + static_cast<float>(i % 4) * 3.f), 1.5f,
                                      std::sin(a) * (4.f + static_cast<float>(i % 4) * 3.f)});
        wall.transform().SetEulerAngles({0.f, static_cast<float>(i * 37 % 180), 0.f});
        wall.AddComponent<BoxCollider>().size = {3.f, 3.f, 0.3f};
    }
    for (int i = 0; i < kTargets; ++i) {
        GameObject& target = GameObject::Create("Target");
        target.SetLayer(kTargetLayer);
        target.transform().SetPosition(
            {static_cast<float>(i % 6) * 4.f - 10.f, 1.f, static_cast<float>(i / 6) * 4.f - 8.f});
        target.AddComponent<Rigidbody>().isKinematic = true;
        target.AddComponent<CapsuleCollider>().radius = 0.4f;
        room.targets.push_back(&target.transform());
    }
    if (!withWatchers) return room;
    for (int i = 0; i < kWatchers; ++i) {
        GameObject& watcher = GameObject::Create("Watcher");
        const float a = static_cast<float>(i) * 6.2832f / kWatchers;
        watcher.transform().SetPosition({std::cos(a) * 9.f, 0.f, std::sin(a) * 9.f});
        watcher.transform().SetEulerAngles({0.f, 270.f - glm::degrees(a) + static_cast<float>(i * 13 % 40), 0.f});
        watcher.AddComponent<Rigidbody>().isKinematic = true;
        watcher.AddComponent<CapsuleCollider>().center = {0.f, 1.f, 0.f};
        GameObject& eye = GameObject::Create("Eye");
        eye.transform().SetParent(&watcher.transform(), false);
        eye.transform().SetLocalPosition({0.f, 1.6f, 0.f});
        SightDetector& sight = eye.AddComponent<SightDetector>();
        sight.layerMask = 1 << kTargetLayer;
        sight.viewDistance = 7.5f;
        sight.fieldOfView = 60.f;
        room.watchers.push_back(&sight);
    }
    return room;
}

void BM_SightLook10Watchers30Targets(benchmark::State& state) {
    Engine engine;
    PhysicsSystem physics;
    engine.AddSystem(physics);
    Room room = BuildRoom(true);
    engine.RunFrames(1);
    std::int64_t seen = 0;
    for (auto _ : state) {
        for (SightDetector* sight : room.watchers) {
            sight->Look();
            seen += static_cast<std::int64_t>(sight->SeenObjects().size());
        }
    }
    state.counters["seen/look"] =
        benchmark::Counter(static_cast<double>(seen) / kWatchers, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SightLook10Watchers30Targets)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame with every target walking a circle; Arg 0 without the watchers, 1 with them
// looking 10 times a second: the difference is what sight costs a frame on average.
void BM_SightFrame(benchmark::State& state) {
    Engine engine;
    PhysicsSystem physics;
    engine.AddSystem(physics);
    Room room = BuildRoom(state.range(0) != 0);
    std::vector<glm::vec3> home;
    for (Transform* t : room.targets) home.push_back(t->position());
    float clock = 0.f;
    for (auto _ : state) {
        clock += 1.f / 60.f;
        for (std::size_t i = 0; i < room.targets.size(); ++i) {
            const float phase = clock + static_cast<float>(i);
            room.targets[i]->SetPosition(home[i] + glm::vec3(std::cos(phase), 0.f, std::sin(phase)) * 1.5f);
        }
        engine.Tick(1.f / 60.f);
    }
}
BENCHMARK(BM_SightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
