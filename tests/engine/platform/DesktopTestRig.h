#pragma once

// A desktop host on the offscreen video driver with a fresh engine per test, and helpers
// that put SDL events in the queue as the window system would.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

class DesktopTest : public ::testing::Test {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }

    void SetUp() override {
        DesktopHostSettings settings;
        settings.window = {"desktop test", kWidth, kHeight, false, false, false};
        settings.audioOutput = false;
        _host = std::make_unique<DesktopHost>(settings);
        _engine = std::make_unique<Engine>();
        _host->Install(*_engine);
        _host->PollEvents();  // whatever the driver says about the new window
    }
    void TearDown() override {
        _engine.reset();
        _host.reset();
        Canvas::SetScreenSize({0.f, 0.f});
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushWindow(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = _host->window().Id();
        e.window.event = windowEvent;
        Push(e);
    }
    void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = _host->window().Id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        Push(e);
    }
    void PushMouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = _host->window().Id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void PushMouseMotion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = _host->window().Id();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    // Finger at pixel (x, y) of the window; SDL gives finger places as fractions of the window.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / float(kWidth);
        e.tfinger.y = y / float(kHeight);
        e.tfinger.windowID = _host->window().Id();
        Push(e);
    }

    // Events are handled, then one frame of 1/60 s runs.
    void Frame() {
        ASSERT_TRUE(_host->PollEvents());
        _host->Step(1.f / 60.f);
    }

    // A button of 100 x 60 pixels centred on the window, on a canvas of the window's size.
    Button& MakeButton() {
        auto& canvasGo = GameObject::Create("Canvas");
        auto& canvas = canvasGo.AddComponent<Canvas>();
        canvas.referenceResolution = {float(kWidth), float(kHeight)};
        auto& go = GameObject::Create("Button");
        go.transform().SetParent(&canvasGo.transform(), false);
        auto& rt = go.AddComponent<RectTransform>();
        rt.sizeDelta = {100.f, 60.f};
        go.AddComponent<Image>();
        return go.AddComponent<Button>();
    }

    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<Engine> _engine;
};

}  // namespace engine::test
