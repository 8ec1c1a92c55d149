// Navigation costs of a level: building its navmesh when it loads, and walking its agents
// every frame.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

// A 60 × 60 map with 36 obstacles of mixed sizes, some turned, laid out like a level's props.
engine::NavGeometry Level60() {
    engine::NavGeometry g;
    g.AddFloor({0, 0, 0}, {60, 60});
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            const int i = row * 6 + col;
            const glm::vec3 size(1.0f + static_cast<float>(i % 4), 1.0f + static_cast<float>(i % 3),
                                 1.0f + static_cast<float>((i * 7) % 5) * 0.8f);
            const glm::vec3 center(-25.0f + 10.0f * static_cast<float>(col) + static_cast<float>(i % 3) - 1.0f,
                                   size.y * 0.5f, -25.0f + 10.0f * static_cast<float>(row) + static_cast<float>(i % 2));
            const glm::quat turn = glm::angleAxis(glm::radians(static_cast<float>((i * 37) % 90)), glm::vec3(0, 1, 0));
            g.AddBox(center, size, turn);
        }
    }
    return g;
}

std::shared_ptr<const engine::NavMesh> LevelMesh() {
    static const std::shared_ptr<const engine::NavMesh> mesh = engine::NavMeshBuilder::Build(Level60()).value();
    return mesh;
}

// Points between the obstacles, cycled through as destinations.
std::vector<glm::vec3> Waypoints() {
    std::vector<glm::vec3> points;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            points.emplace_back(-20.0f + 10.0f * static_cast<float>(col), 0.0f,
                                -20.0f + 10.0f * static_cast<float>(row));
        }
    }
    return points;
}

void BM_NavMeshBuild60x60(benchmark::State& state) {
    const engine::NavGeometry level = Level60();
    for (auto _ : state) {
        auto result = engine::NavMeshBuilder::Build(level);
        if (!result) {
            state.SkipWithError(result.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["polys"] = static_cast<double>(LevelMesh()->PolygonCount());
}
BENCHMARK(BM_NavMeshBuild60x60)->Unit(benchmark::kMillisecond);

// One 60 Hz frame of 16 agents (12 rivals and a few monsters), each sent on when it arrives.
void BM_NavCrowdUpdate16(benchmark::State& state) {
    engine::NavCrowd crowd(LevelMesh());
    const std::vector<glm::vec3> points = Waypoints();
    std::vector<engine::NavCrowd::AgentId> agents;
    std::vector<std::size_t> next;
    for (int i = 0; i < 16; ++i) {
        agents.push_back(crowd.AddAgent(points[static_cast<std::size_t>(i * 2)]));
        next.push_back(static_cast<std::size_t>(i * 5 + 7) % points.size());
        crowd.SetDestination(agents.back(), points[next.back()]);
    }
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (crowd.RemainingDistance(agents[i]) <= 0.5f) {
                next[i] = (next[i] + 11) % points.size();
                crowd.SetDestination(agents[i], points[next[i]]);
            }
        }
    }
}
BENCHMARK(BM_NavCrowdUpdate16)->Unit(benchmark::kMicrosecond);

// A patrol point: the nearest mesh point to a random spot within 30 m.
void BM_NavSamplePosition30(benchmark::State& state) {
    const auto mesh = LevelMesh();
    engine::NavMeshHit hit;
    int i = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(i++ % 97) * 0.37f;
        benchmark::DoNotOptimize(mesh->SamplePosition({std::sin(a) * 25.0f, 1.0f, std::cos(a * 1.3f) * 25.0f}, 30.0f,
                                                      engine::kNavWalkableAreaMask, hit));
    }
}
BENCHMARK(BM_NavSamplePosition30)->Unit(benchmark::kMicrosecond);

// A new destination across the map: one full path plan.
void BM_NavSetDestinationAcrossMap(benchmark::State& state) {
    engine::NavCrowd crowd(LevelMesh());
    const auto agent = crowd.AddAgent({-28, 0, -28});
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(crowd.SetDestination(agent, flip ? glm::vec3(28, 0, 28) : glm::vec3(28, 0, -28)));
    }
}
BENCHMARK(BM_NavSetDestinationAcrossMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
