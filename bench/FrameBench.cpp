// One drawn frame of the first level as the game shows it: Level_0_0 at 1280x720 offscreen,
// a few seconds into play with the autopilot (bots out searching, the HUD counting).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "game/desktop/DesktopApp.h"

namespace {

constexpr int kWarmUpFrames = 6 * 60;

// The level, played for a few seconds on a scratch settings store.
class LevelRig {
public:
    LevelRig() : _dir(std::filesystem::temp_directory_path() / ("zorv-frame-bench-" + std::to_string(getpid()))) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        std::filesystem::remove_all(_dir);
        DesktopOptions options;
        options.offscreen = true;
        options.width = 1280;
        options.height = 720;
        options.autopilot = true;
        options.dataDir = _dir.string();
        _app = std::make_unique<DesktopApp>(options);
        _app->Start();
        _app->StepFrames(kWarmUpFrames);
    }
    ~LevelRig() {
        _app.reset();
        std::filesystem::remove_all(_dir);
    }
    DesktopApp& app() { return *_app; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<DesktopApp> _app;
};

void Report(benchmark::State& state, engine::Renderer& renderer, DesktopApp& app) {
    const auto stats = renderer.LastFrameStats();
    state.counters["meshes"] = stats.meshes;
    state.counters["drawCalls"] = stats.drawCalls;
    if (app.HomeMenuShown()) state.SkipWithError("still on the home menu: the level never started");
}

// Drawing only: the scene as it stands, drawn and shown, waited for until the rasteriser is done.
void BM_DrawLevelFrame(benchmark::State& state) {
    LevelRig rig;
    engine::Renderer& renderer = rig.app().host().renderer();
    renderer.Draw();
    renderer.Finish();
    for (auto _ : state) {
        renderer.Draw();
        renderer.Finish();
    }
    Report(state, renderer, rig.app());
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame of the game loop: one 1/60 s step of play (physics, navigation, bots, HUD)
// and its drawing.
void BM_PlayLevelFrame(benchmark::State& state) {
    LevelRig rig;
    engine::Renderer& renderer = rig.app().host().renderer();
    for (auto _ : state) {
        rig.app().StepFrames(1);
        renderer.Finish();
    }
    Report(state, renderer, rig.app());
}
BENCHMARK(BM_PlayLevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
