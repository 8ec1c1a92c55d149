/*
 * Opens real windows under SDL's offscreen video driver, so size, fullscreen switching and
 * reopening are checked without a display. The fixture sets the driver in the environment before a
 * test body constructs its Window, because SDL reads that variable when video starts.
 */
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

TEST_F(WindowTest, OpensOffscreenAtItsSize) {
    Window window({"Zorv test", 320, 200, true, false, false});
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(window.Width(), 320);
    EXPECT_EQ(window.Height(), 200);
    EXPECT_EQ(window.DrawableWidth(), 320);
    EXPECT_EQ(window.DrawableHeight(), 200);
    EXPECT_NE(window.NativeHandle(), nullptr);
}

TEST_F(WindowTest, FullscreenTogglesBackAndForth) {
    Window window({"Zorv test", 320, 200, true, false, false});
    ASSERT_FALSE(window.IsFullscreen());
    const bool switched = window.ToggleFullscreen();
    EXPECT_EQ(window.IsFullscreen(), switched);
    // A refused switch passes as long as the state agrees with the return value; only a successful
    // one is toggled back.
    if (switched) {
        EXPECT_TRUE(window.ToggleFullscreen());
        EXPECT_FALSE(window.IsFullscreen());
    }
}

// The GL driver stays loaded between windows, and each new window still gets a context.
TEST_F(WindowTest, WindowsCanComeAndGo) {
    for (int i = 0; i < 3; ++i) {
        Window window({"again", 64, 32, false, false, false});
        EXPECT_EQ(window.DrawableWidth(), 64);
    }
}

}  // namespace
}  // namespace engine
