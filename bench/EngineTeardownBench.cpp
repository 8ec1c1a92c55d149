// Tearing scenes down: a scene load that replaces a scene of N objects, and N objects marked
// with Destroy in one frame; flat (N roots), in a tree (each object holding up to 8) and wide
// (one object holding the rest, as a level holds its long sibling lists). Each object has a
// behaviour, every tenth one a routine waiting for the next frame. Only the teardown is timed.
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

class Piece : public engine::Component {
public:
    std::uint64_t destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

engine::Routine Wait() {
    for (;;) co_await engine::NextFrame();
}

enum class Shape { Flat, Tree, Wide };

// N objects; a tree fills level by level, eight children to an object; wide is one root
// holding all the others.
std::vector<engine::GameObject*> Build(int count, Shape shape) {
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Piece");
        Piece& piece = go.AddComponent<Piece>();
        if (i % 10 == 0) piece.StartRoutine(Wait());
        if (shape == Shape::Tree && i > 0) go.transform().SetParent(&objects[(i - 1) / 8]->transform(), false);
        if (shape == Shape::Wide && i > 0) go.transform().SetParent(&objects[0]->transform(), false);
        objects.push_back(&go);
    }
    return objects;
}

void Finish(benchmark::State& state, engine::Engine& engine, double seconds) {
    if (engine.ObjectCount() != 0) state.SkipWithError("objects left after the teardown");
    state.SetIterationTime(seconds);
}

// The frame's scene load destroys every object of the old scene.
void BM_SceneTeardown(benchmark::State& state, Shape shape) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Engine engine;
        engine.RegisterScene("Full", [&] { Build(count, shape); });
        engine.RegisterScene("Empty", [] {});
        engine.LoadScene("Full");
        engine.Tick(0.f);
        engine.LoadScene("Empty");
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(0.f);
        Finish(state, engine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Every object is marked with Destroy, the first one (a tree's root) last, so each child
// leaves a parent that is still there; the frame's destroy phase takes them down.
void BM_DestroyMarked(benchmark::State& state, Shape shape) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::Engine engine;
        const std::vector<engine::GameObject*> objects = Build(count, shape);
        engine.Tick(0.f);
        for (std::size_t i = 1; i < objects.size(); ++i) engine::Destroy(*objects[i]);
        engine::Destroy(*objects.front());
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(0.f);
        Finish(state, engine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_SceneTeardown, flat, Shape::Flat)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SceneTeardown, tree, Shape::Tree)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_SceneTeardown, wide, Shape::Wide)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DestroyMarked, flat, Shape::Flat)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DestroyMarked, tree, Shape::Tree)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_DestroyMarked, wide, Shape::Wide)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
