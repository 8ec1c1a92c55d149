#pragma once

// A small offscreen drawing rig shared by the renderer's tests: one window for the test
// process, a fresh engine and renderer per test, and helpers that build typical scenes.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::test {

struct Rgb {
    int r, g, b;
};

inline Rgb Pixel(const RgbaImage& image, int x, int y) {
    const auto p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

inline int Byte(float v) {
    return static_cast<int>(v * 255.f + 0.5f);
}

// A test name from a case's description ("turned to +X" -> "turned_to__X").
inline std::string CaseName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}
#define ZORV_CASE_NAMES [](const auto& info) { return ::engine::test::CaseName(info.param.what); }

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    static void SetUpTestSuite() {
        // Headless everywhere: a real GL context through EGL, no display needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (!_window)
            _window = std::make_unique<Window>(WindowSettings{"render test", kWidth, kHeight, false, false, false});
    }
    static void TearDownTestSuite() { _window.reset(); }

    void SetUp() override {
        _window->SetSize(kWidth, kHeight);
        _renderer = std::make_unique<Renderer>(*_window);
        _renderer->SetPresent(false);
        _engine.SetHeadless(false);
        _engine.AddSystem(*_renderer);
    }
    void TearDown() override { _renderer.reset(); }

    RgbaImage Frame() {
        _engine.Tick(1.f / 60.f);
        return _renderer->ReadPixels();
    }

    static Camera& AddCamera(glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
        auto& go = GameObject::Create("Main Camera");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    static Light& AddLight(glm::vec3 euler = {0, 0, 0}, float intensity = 1.f) {
        auto& go = GameObject::Create("Directional Light");
        go.transform().SetEulerAngles(euler);
        auto& light = go.AddComponent<Light>();
        light.color = {1, 1, 1, 1};
        light.intensity = intensity;
        return light;
    }
    // A flat sky of one colour and a faint ambient, so lit colours are easy to predict.
    static RenderSettings& AddSettings(Color sky = {0.2f, 0.6f, 0.9f, 1}, Color ambient = {0.1f, 0.1f, 0.1f, 1}) {
        auto& settings = GameObject::Create("Settings").AddComponent<RenderSettings>();
        settings.skyTopColor = sky;
        settings.skyBottomColor = sky;
        settings.ambientColor = ambient;
        return settings;
    }
    static MeshRenderer& AddShape(glm::vec3 position, Color color = {1, 0, 0, 1},
                                  PrimitiveType type = PrimitiveType::Box) {
        auto& go = GameObject::Create("Shape");
        go.transform().SetPosition(position);
        auto& mesh = go.AddComponent<MeshRenderer>();
        mesh.primitive = type;
        mesh.color = color;
        return mesh;
    }

    static inline std::unique_ptr<Window> _window;
    Engine _engine;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine::test
