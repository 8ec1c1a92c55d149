/*
 * Checks how a JSON description of a sprite sheet becomes named pixel rectangles, first straight
 * from text and then by name from the content folder. The parse tests share no state: they hand
 * over a string and look at the sheet or the error text that comes back. The folder test goes
 * through SpriteSheet::Of, which remembers sheets between calls, so it points the content root at
 * a temporary folder and clears the cache before its first lookup and again at the end.
 */
#include "engine/ui/SpriteSheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(SpriteSheet, ReadsTheRectanglesOfItsSprites) {
    std::string error;
    const auto sheet = SpriteSheet::Parse(R"({"width": 64, "height": 32, "sprites": {
        "gold": {"x": 0, "y": 0, "w": 32, "h": 32},
        "diamond": {"x": 32, "y": 8, "w": 32, "h": 24}}})",
                                          &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->Width(), 64);
    EXPECT_EQ(sheet->Height(), 32);
    EXPECT_EQ(sheet->Count(), 2u);
    const SpriteSheet::Frame* diamond = sheet->Find("diamond");
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->x, 32);
    EXPECT_EQ(diamond->y, 8);
    EXPECT_EQ(diamond->width, 32);
    EXPECT_EQ(diamond->height, 24);
    EXPECT_EQ(sheet->Find("coin"), nullptr);
}

// One refused description. The error field is a fragment that the message has to contain, not the
// whole message, so the wording around it may change.
struct BrokenSheet {
    const char* what;
    const char* json;
    const char* error;
};

class BrokenSheets : public ::testing::TestWithParam<BrokenSheet> {};

TEST_P(BrokenSheets, AreRefusedSayingWhy) {
    std::string error;
    EXPECT_FALSE(SpriteSheet::Parse(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The what field becomes the test's name, so it may hold just letters, digits and underscores. The
// rectangle past the edge starts at 2 and is 3 wide, which ends at 5 in a picture 4 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSheets,
    ::testing::Values(BrokenSheet{"not_json", "{\"width\": 4,", "not a JSON object"},
                      BrokenSheet{"no_size", R"({"sprites": {}})", "\"width\" and \"height\""},
                      BrokenSheet{"no_sprites", R"({"width": 4, "height": 4})", "no \"sprites\""},
                      BrokenSheet{"fractional_rect",
                                  R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0.5, "y": 0, "w": 1, "h": 1}}})",
                                  "sprite \"a\" needs integer"},
                      BrokenSheet{"rect_past_the_edge",
                                  R"({"width": 4, "height": 4, "sprites": {"a": {"x": 2, "y": 0, "w": 3, "h": 1}}})",
                                  "sprite \"a\" is not inside the 4x4 picture"},
                      BrokenSheet{"empty_rect",
                                  R"({"width": 4, "height": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 0, "h": 1}}})",
                                  "sprite \"a\" is not inside"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteSheet, IsReadFromTheContentFolderOnceAndABrokenOneIsNamed) {
    zorv::test::TempDir content;
    std::filesystem::create_directories(content.Path() / "sprites");
    std::ofstream(content.Path() / "sprites" / "Hud.json")
        << R"({"width": 8, "height": 8, "sprites": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}}})";
    std::ofstream(content.Path() / "sprites" / "Broken.json") << R"({"width": 8})";
    const zorv::test::ContentRoot root(content.Path());
    // A sheet remembered from another content root would otherwise answer for the files written
    // above.
    SpriteSheet::ClearCache();

    LogCapture log;
    const SpriteSheet* hud = SpriteSheet::Of("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud->Find("a"), nullptr);
    EXPECT_EQ(SpriteSheet::Of("Hud"), hud) << "read once";
    EXPECT_EQ(SpriteSheet::Of("Nowhere"), nullptr);
    // This has to be checked before Broken is asked for, whose error would stay in the capture.
    EXPECT_TRUE(log.Errors().empty()) << "an atlas without a description is not an error";
    EXPECT_EQ(SpriteSheet::Of("Broken"), nullptr);
    // The repeated lookup shows that a failure is remembered too: the count below stays at one.
    EXPECT_EQ(SpriteSheet::Of("Broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u) << "one line, however often it is asked for";
    EXPECT_NE(log.Errors()[0].find("sprites/Broken.json"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(SpriteSheet::Of("../Hud"), nullptr);
    SpriteSheet::ClearCache();
}

}  // namespace
}  // namespace engine
