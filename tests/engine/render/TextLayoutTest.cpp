/*
 * Follows text from font file to placed glyphs: a face is loaded, baked into an atlas at one size,
 * and the atlas then supplies the metrics that layout and measuring work with. Most expectations
 * are computed from the same atlas that laid out the text, so they hold whatever the exact metrics
 * of the font are. The face and the size 32 atlas are built on first use and shared between tests,
 * which only read them. Nothing is drawn to a frame here; the checks look at glyph rectangles,
 * colours and sizes.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestScene.h"

#include <algorithm>
#include <fstream>

#include "engine/render/FontAtlas.h"
#include "engine/render/FontFace.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// The lambda runs once, on the first call, and later calls return the same shared pointer. A
// failed load is therefore reported only in the test that got here first, while the others receive
// the same null face.
std::shared_ptr<const FontFace> Regular() {
    static const auto face = [] {
        std::string error;
        auto f = FontFace::Load(FontFace::Locate("DejaVuSans.ttf"), &error);
        EXPECT_TRUE(f) << error;
        return f;
    }();
    return face;
}

const FontAtlas& Atlas32() {
    static const FontAtlas atlas(Regular(), 32.f);
    return atlas;
}

std::vector<TextRun> Plain(std::string text) {
    TextRun run;
    run.text = std::move(text);
    return {run};
}

TextLayoutOptions Box(float width, float height) {
    TextLayoutOptions options;
    options.box = {width, height};
    return options;
}

// Starts inside out so that the first glyph sets both corners. With no glyphs min stays at 1e9 and
// max at -1e9, which fails the centre and edge checks of the alignment test instead of passing
// unnoticed.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const std::vector<LaidGlyph>& glyphs) {
    Bounds b;
    for (const LaidGlyph& g : glyphs) {
        b.min = glm::min(b.min, g.min);
        b.max = glm::max(b.max, g.max);
    }
    return b;
}

TEST(FontFace, AMissingOrBrokenFileSaysWhichFile) {
    zorv::test::TempDir dir;
    std::string error;
    EXPECT_EQ(FontFace::Load(dir.Path() / "Nope.ttf", &error), nullptr);
    EXPECT_NE(error.find("Nope.ttf"), std::string::npos);

    const auto junk = dir.Path() / "Junk.ttf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(junk) << "this is not a font at all";
    EXPECT_EQ(FontFace::Load(junk, &error), nullptr);
    EXPECT_NE(error.find("Junk.ttf"), std::string::npos);
    EXPECT_TRUE(FontFace::Locate("NoSuchFont.ttf").empty());
}

TEST(FontAtlas, BakesTheLatinCharactersAndFallsBackToAQuestionMark) {
    const FontAtlas& atlas = Atlas32();
    for (char32_t c : {U'0', U'A', U'z', U'é', U'ß', U'€', U'…'}) EXPECT_TRUE(atlas.Has(c)) << static_cast<int>(c);
    const auto& unknown = atlas.GlyphFor(0x4E2D);  // not baked
    const auto& question = atlas.GlyphFor(U'?');
    // The same place in the sheet shows that the lookup fell back to the question mark. The
    // advance check below rules out that both are merely empty glyphs.
    EXPECT_EQ(unknown.uvMin, question.uvMin);
    EXPECT_GT(question.advance, 0.f);
    // Some coverage was drawn into the sheet.
    EXPECT_GT(std::count_if(atlas.Bitmap().begin(), atlas.Bitmap().end(), [](unsigned char v) { return v > 128; }),
              1000);
}

TEST(TextLayout, KerningPullsPairsTogether) {
    const FontAtlas& atlas = Atlas32();
    // The width the pair would have without kerning. LineWidth must come out smaller by more than
    // half a unit, so rounding noise cannot satisfy the check.
    const float apart = atlas.GlyphFor(U'A').advance + atlas.GlyphFor(U'V').advance;
    EXPECT_LT(TextLayout::LineWidth(atlas, U"AV"), apart - 0.5f);
    EXPECT_LT(atlas.Kerning(U'A', U'V'), 0.f);
    const auto glyphs = TextLayout::Layout(atlas, Plain("AV"), Box(400, 50));
    ASSERT_EQ(glyphs.size(), 2u);
    // A glyph's min.x is the pen position plus its offsetMin.x, so subtracting the offset recovers
    // the pen. This is where the pen stands after the A before kerning; the V's pen must lie
    // further left by the negative kerning value.
    const float plain = glyphs[0].min.x + atlas.GlyphFor(U'A').advance - atlas.GlyphFor(U'A').offsetMin.x;
    EXPECT_NEAR(glyphs[1].min.x - atlas.GlyphFor(U'V').offsetMin.x, plain + atlas.Kerning(U'A', U'V'), 1e-3f);
}

// An align value of 0 means left or top, 0.5 the middle and 1 right or bottom. An expect value of
// -1 selects the edge check, and the align value then decides which edge is measured.
struct AlignCase {
    const char* what;
    float alignX, alignY;
    // where the ink's centre should sit, as a fraction of the box (or -1: against that edge)
    float expectX, expectY;
};
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.what;
}

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInItsBox) {
    const AlignCase& c = GetParam();
    const glm::vec2 box(300, 100);
    TextLayoutOptions options = Box(box.x, box.y);
    options.alignX = c.alignX;
    options.alignY = c.alignY;
    const Bounds b = BoundsOf(TextLayout::Layout(Atlas32(), Plain("00:59"), options));
    const glm::vec2 centre = (b.min + b.max) * 0.5f;
    // For the centred case the ink's middle must be within 3 of x = 150 and within 4 of y = 50 in
    // the 300 by 100 box.
    if (c.expectX >= 0) {
        EXPECT_NEAR(centre.x, box.x * c.expectX, 3.f) << c.what;
    } else {
        EXPECT_NEAR(c.alignX == 0 ? b.min.x : box.x - b.max.x, 2.f, 3.f) << c.what;
    }
    if (c.expectY >= 0) {
        EXPECT_NEAR(centre.y, box.y * c.expectY, 4.f) << c.what;
    } else {
        // Accepts a gap of 0 to 12 between ink and edge. It is looser than the horizontal check
        // because line metrics leave room above and below the digits.
        EXPECT_NEAR(c.alignY == 0 ? b.min.y : box.y - b.max.y, 6.f, 6.f) << c.what;
    }
    EXPECT_GE(b.min.x, 0.f);
    EXPECT_LE(b.max.x, box.x);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{"centred", 0.5f, 0.5f, 0.5f, 0.5f},
                                           AlignCase{"top left", 0.f, 0.f, -1, -1},
                                           AlignCase{"bottom right", 1.f, 1.f, -1, -1}),
                         ZORV_CASE_NAMES);

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpaces) {
    const FontAtlas& atlas = Atlas32();
    const float lineHeight = atlas.LineHeight();
    // Counts lines by the bottoms of the glyphs, rounded to whole line heights. This works because
    // the letters of "hunt" all stand on the baseline; a letter with a descender could round to
    // another line and be counted twice.
    auto lineCount = [&](const std::vector<LaidGlyph>& glyphs) {
        std::vector<float> tops;
        for (const LaidGlyph& g : glyphs) {
            const float baseline = std::round((g.max.y) / lineHeight);
            if (std::find(tops.begin(), tops.end(), baseline) == tops.end()) tops.push_back(baseline);
        }
        return tops.size();
    };
    const float wordWidth = TextLayout::LineWidth(atlas, U"hunt");
    EXPECT_EQ(lineCount(TextLayout::Layout(atlas, Plain("hunt hunt"), Box(wordWidth * 3, 200))), 1u);
    // Two words and a space need more than twice the word's width, so 1.5 widths force a break at
    // the space, while 3 widths above leave room for both.
    EXPECT_EQ(lineCount(TextLayout::Layout(atlas, Plain("hunt hunt"), Box(wordWidth * 1.5f, 200))), 2u);
    EXPECT_EQ(lineCount(TextLayout::Layout(atlas, Plain("hunt\nhunt"), Box(wordWidth * 3, 200))), 2u);
    // Without wrapping the line runs past the box.
    TextLayoutOptions noWrap = Box(wordWidth * 1.5f, 200);
    noWrap.wrap = false;
    EXPECT_EQ(lineCount(TextLayout::Layout(atlas, Plain("hunt hunt"), noWrap)), 1u);
    // A word wider than the box is broken rather than lost.
    const auto broken = TextLayout::Layout(atlas, Plain("hunthunt"), Box(wordWidth * 1.2f, 200));
    // All eight letters must survive the break. At least the first four fit in 1.2 word widths, so
    // the rest fit on a second line.
    EXPECT_EQ(broken.size(), 8u);
    EXPECT_EQ(lineCount(broken), 2u);
}

TEST(TextLayout, MeasuresTheWidestLineByTheHeightOfTheLines) {
    const FontAtlas& atlas = Atlas32();
    TextLayoutOptions options = Box(1000, 10);  // a box too low does not squeeze the measure
    const glm::vec2 two = TextLayout::Measure(
        Plain("hunt  \nhunter"), [&](const TextRun&) { return &atlas; }, options);
    EXPECT_NEAR(two.x, TextLayout::LineWidth(atlas, U"hunter"), 1e-3f);
    // Two lines measure as the first line's ascent, one step from baseline to baseline, and the
    // last line's descent.
    EXPECT_NEAR(two.y, atlas.Ascent() + atlas.LineHeight() + atlas.Descent(), 1e-3f);
    // Trailing spaces do not widen a line; wrapping makes the text narrower and taller.
    const glm::vec2 one = TextLayout::Measure(
        Plain("hunt   "), [&](const TextRun&) { return &atlas; }, options);
    EXPECT_NEAR(one.x, TextLayout::LineWidth(atlas, U"hunt"), 1e-3f);
    options.box.x = TextLayout::LineWidth(atlas, U"hunt") * 1.5f;
    const glm::vec2 wrapped = TextLayout::Measure(
        Plain("hunt hunt"), [&](const TextRun&) { return &atlas; }, options);
    EXPECT_LE(wrapped.x, options.box.x);
    // The wrapped text also has two lines, so it must be exactly as tall as the text broken by a
    // newline above.
    EXPECT_NEAR(wrapped.y, two.y, 1e-3f);
}

TEST(TextLayout, EveryGlyphKeepsTheColourOfItsRun) {
    const Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    std::vector<TextRun> runs(2);
    runs[0].text = "Go ";
    runs[0].color = white;
    runs[1].text = "now";
    runs[1].color = red;
    const auto glyphs = TextLayout::Layout(Atlas32(), runs, Box(400, 50));
    ASSERT_EQ(glyphs.size(), 5u);  // spaces leave no glyph
    // The glyphs are G, o, n, o, w, so the colour changes between index 1 and index 2.
    EXPECT_EQ(glyphs[1].color, white);
    EXPECT_EQ(glyphs[2].color, red);
    EXPECT_EQ(glyphs[4].color, red);
    EXPECT_LT(glyphs[1].max.x, glyphs[2].min.x);
}

TEST(TextLayout, ALineIsAsTallAsTheLargestFontOnIt) {
    const FontAtlas small(Regular(), 20.f), large(Regular(), 40.f);
    std::vector<TextRun> runs(3);
    runs[0].text = "a";
    runs[0].size = 20;
    runs[1].text = "B\n";
    runs[1].size = 40;
    runs[2].text = "c";
    runs[2].size = 20;
    // Returns the address of one of the two local atlases. Glyphs carry that pointer, as the
    // comparison with &large below shows, so both atlases must outlive the glyphs.
    auto pick = [&](const TextRun& run) { return run.size > 30 ? &large : &small; };
    const auto glyphs = TextLayout::Layout(runs, pick, Box(400, 400));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].font, &large);
    // "a" and "B" share the first baseline, set by the large font's ascent.
    const float baseline0 = glyphs[0].max.y - small.GlyphFor(U'a').offsetMax.y;
    EXPECT_NEAR(baseline0, large.Ascent(), 1e-3f);
    EXPECT_NEAR(glyphs[1].max.y - large.GlyphFor(U'B').offsetMax.y, baseline0, 1e-3f);
    const float baseline1 = glyphs[2].max.y - small.GlyphFor(U'c').offsetMax.y;
    // The step down is that of the line being entered, which holds only the small font. The
    // newline belongs to the large run but does not make the next line large.
    EXPECT_NEAR(baseline1 - baseline0, small.LineHeight(), 1e-3f);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // Each byte that cannot be decoded becomes one U+FFFD, so the cut-off two-byte sequence gives
    // two of them, and the "(" after a lone lead byte is kept. A hex escape swallows every hex
    // digit after it, so a new case must not put a letter from a to f directly behind one.
    const Case cases[] = {
        {"00:59", U"00:59"},     {"\xC3\xA9t\xC3\xA9", U"été"},
        {"\xE2\x82\xAC", U"€"},  {"\xF0\x9F\x99\x82", U"\U0001F642"},
        {"a\xFFz", U"a\uFFFDz"}, {"\xE2\x82", U"\uFFFD\uFFFD"},  // cut short
        {"\xC3(", U"\uFFFD("},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
