#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/desktop/DesktopApp.h"
#include "tests/support/TempDir.h"

namespace zorv::test {

// The desktop game drawn offscreen at a given size on a scratch settings store, for tests that
// look at what a player would see. Only test programs that link the desktop game include it.
class OffscreenGameTest : public ::testing::Test {
protected:
    // Frames of 1/60 s the game may take from its start to the home menu: the splash waits up to
    // 5 s for the start's app-open advertisement, and a little around it.
    static constexpr int kStartUpFrames = 6 * 60;

    OffscreenGameTest(int width, int height) : _width(width), _height(height) {}
    static void SetUpTestSuite() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }

    void StartApp(bool autopilot) {
        DesktopOptions options;
        options.offscreen = true;
        options.width = _width;
        options.height = _height;
        options.autopilot = autopilot;
        options.playerName = _playerName;
        options.dataDir = (_dir.Path() / "store").string();
        _app = std::make_unique<DesktopApp>(options);
        _app->Start();
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            _app->StepFrames(1);
        }
        return done();
    }

    int _width, _height;
    // The first start's name prompt is answered with this at once; empty: it stays up.
    std::string _playerName = "Tester";
    TempDir _dir;  // outlives the app, whose store it holds
    std::unique_ptr<DesktopApp> _app;
};

}  // namespace zorv::test
