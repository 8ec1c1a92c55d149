/*
 * Checks how the desktop program's command line turns into options: a full set, the defaults, and
 * the inputs it refuses. Each test goes through a small Parse wrapper, which yields either the
 * options or nothing plus an error text.
 */
#include "game/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

namespace {

// Holds the error text that DesktopOptions::Parse requires and copies it out only if asked, so
// tests that expect success can leave it out.
std::optional<DesktopOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto options = DesktopOptions::Parse(args, e);
    if (error) *error = e;
    return options;
}

TEST(DesktopOptionsTest, AScreenshotRunTakesItsFramesSizeAutopilotStoreAndContent) {
    auto o = Parse({"--screenshot", "shot.png", "--frames", "300", "--size", "640x360", "--autopilot", "--data-dir",
                    "store", "--content-dir", "assets", "--ads-test", "--name", "Ana"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->frames, 300);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_TRUE(o->autopilot);
    EXPECT_EQ(o->dataDir, "store");
    EXPECT_EQ(o->contentDir, "assets");
    EXPECT_TRUE(o->adsTest);
    EXPECT_EQ(o->playerName, "Ana");
}

TEST(DesktopOptionsTest, NoArgumentsOpenTheWindowOnTheUsersStore) {
    auto o = Parse({});
    // Stops the test here if parsing failed, since the lines below read through the optional.
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->screenshot.empty());
    EXPECT_TRUE(o->dataDir.empty());
    EXPECT_TRUE(o->contentDir.empty());
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_FALSE(o->autopilot);
    EXPECT_FALSE(o->adsTest) << "no developer keys for players";
    EXPECT_TRUE(o->playerName.empty()) << "the first start asks the player";
}

struct BadCase {
    std::vector<std::string> args;
    // A fragment that the error must contain, not the whole message, so the wording around it may
    // change.
    const char* says;
};

TEST(DesktopOptionsTest, RefusesWhatItCannotRunAndSaysWhy) {
    const BadCase cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--screenshot", "a.png", "--frames", "0"}, "at least 1"},
        {{"--screenshot", "a.png", "--frames", "12x"}, "'12x'"},
        {{"--frames", "10"}, "goes with --screenshot"},
        {{"--size", "1280"}, "WxH"},
        {{"--size", "0x720"}, "WxH"},
        {{"--size", "-5x10"}, "WxH"},
        {{"--size", "99999x10"}, "WxH"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--content-dir"}, "--content-dir needs a folder"},
        {{"--content-dir", ""}, "--content-dir needs a folder"},
        {{"--screenshot"}, "needs a file name"},
        {{"--name", ""}, "--name needs a name"},
        {{"--windowed"}, "unknown option '--windowed'"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        // The first argument labels the case in a failure message, so no case may have an empty
        // list.
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << "'" << error << "' should say " << c.says;
    }
}

}  // namespace
