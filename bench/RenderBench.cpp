// One drawn frame of a busy level-sized scene: 400 lit boxes at 1280x720, offscreen.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

// Rows run away from the camera: x spans -15.2 to 15.2 around the middle, since (0 - 9.5) * 1.6 =
// -15.2, while z goes from 0 to 30.4.
void BuildScene() {
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.transform().SetPosition({0.f, 12.f, -18.f});
    camera.transform().SetEulerAngles({35.f, 0.f, 0.f});
    camera.AddComponent<engine::Camera>();

    auto& light = engine::GameObject::Create("Directional Light");
    light.transform().SetEulerAngles({50.f, -30.f, 0.f});
    light.AddComponent<engine::Light>();

    for (int z = 0; z < 20; ++z) {
        for (int x = 0; x < 20; ++x) {
            auto& box = engine::GameObject::Create("Box");
            box.transform().SetPosition({(x - 9.5f) * 1.6f, 0.f, z * 1.6f});
            box.transform().SetEulerAngles({0.f, float(x * 7 + z * 13), 0.f});
            auto& mesh = box.AddComponent<engine::MeshRenderer>();
            // Red grows with x and blue with z; at index 19 they reach 0.2 + 0.04 * 19 = 0.96, so
            // no channel passes 1.
            mesh.color = {0.2f + 0.04f * x, 0.3f, 0.2f + 0.04f * z, 1.f};
        }
    }
}

void BM_DrawFrame400Boxes(benchmark::State& state) {
    // SDL reads the driver name when its video part starts, so this has to be set before the
    // window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    engine::Window window({"bench", 1280, 720, false, false, false});
    engine::Engine engine;
    engine::Renderer renderer(window);
    renderer.SetPresent(state.range(0) != 0);
    BuildScene();
    engine.Tick(1.f / 60.f);  // start the scene
    // One whole frame before the loop, so the one-off work of a first draw stays out of the
    // timings.
    renderer.Draw();
    renderer.Finish();
    for (auto _ : state) {
        renderer.Draw();
        // Count the frame only once the rasteriser has finished it.
        renderer.Finish();
    }
    // Taken from the last frame alone, not summed over the iterations.
    state.counters["drawCalls"] = renderer.LastFrameStats().drawCalls;
}
BENCHMARK(BM_DrawFrame400Boxes)
    ->ArgName("present")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
