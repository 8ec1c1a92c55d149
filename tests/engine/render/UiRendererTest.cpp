/*
 * Builds small UI scenes, renders each to an image and checks the colours of single pixels or
 * counts of them. The fixture's helpers place elements in frame pixels from the top-left corner,
 * so a rectangle given to an element can be compared directly with the pixels read back. Screen
 * canvases are tested on a black frame or over a simple scene, and world-space canvases through a
 * camera with their size and depth. Tests that read sprites point the global content root at a
 * temporary folder before rendering and reset it afterwards, so that later tests do not see it.
 */
#include "engine/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// The right and bottom edges are exclusive: {20, 30, 100, 40} holds x from 20 to 119 and y from 30
// to 69. A margin widens the rectangle on all four sides.
struct PixelRect {
    int x, y, w, h;  // from the top-left of the frame
    bool Contains(int px, int py, int margin = 0) const {
        return px >= x - margin && px < x + w + margin && py >= y - margin && py < y + h + margin;
    }
};

class UiRendererTest : public RenderTest {
protected:
    // A canvas whose units are frame pixels; nothing else in the scene, so the frame is black.
    Canvas& AddCanvas(int sortingOrder = 0) {
        auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas.scaleFactor = 1.f;
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    // Anchor and pivot are both the parent's and element's top-left corner, so the anchored
    // position is the distance between the two corners. UI y points up while frame y points down,
    // hence the minus sign: y = 30 becomes -30.
    static GameObject& AddElement(Component& parent, PixelRect r) {
        auto& go = GameObject::Create("Element");
        // Passing false keeps the local values instead of preserving the world placement, so the
        // parent's transform applies to the element.
        go.transform().SetParent(&parent.transform(), false);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        rt.pivot = {0.f, 1.f};
        rt.anchoredPosition = {float(r.x), float(-r.y)};
        rt.sizeDelta = {float(r.w), float(r.h)};
        return go;
    }
    static Image& AddImage(Component& parent, PixelRect r, Color color) {
        auto& image = AddElement(parent, r).AddComponent<Image>();
        image.color = color;
        return image;
    }
    // Centred white text at size 24, which the text tests rely on when they compare the halves of
    // a rectangle. Tests change the returned component before they call Frame.
    static Text& AddText(Component& parent, PixelRect r, std::string value) {
        auto& text = AddElement(parent, r).AddComponent<Text>();
        text.text = std::move(value);
        text.fontSize = 24;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = {1, 1, 1, 1};
        return text;
    }
};

// The three channels must add up to more than 60, so the faintest antialiased edges count as
// black.
bool Lit(Rgb p) {
    return p.r + p.g + p.b > 60;
}

TEST_F(UiRendererTest, ATextDrawsInsideItsRectOnly) {
    Canvas& canvas = AddCanvas();
    const PixelRect rect{20, 30, 100, 40};
    AddText(canvas, rect, "00:59");
    const RgbaImage image = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!Lit(Pixel(image, x, y))) continue;
            (rect.Contains(x, y) ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // Centred: ink on both sides of the middle, none in the far corners of the rect.
    int left = 0, right = 0;
    // The middle is at x = 70, and both halves must hold ink. Text pushed against one side could
    // pass the inside and outside counts but not this.
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = rect.x; x < rect.x + rect.w; ++x)
            if (Lit(Pixel(image, x, y))) (x < rect.x + rect.w / 2 ? left : right) += 1;
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_FALSE(Lit(Pixel(image, rect.x + 1, rect.y + 1)));
}

TEST_F(UiRendererTest, ColourTagsColourTheirRun) {
    Canvas& canvas = AddCanvas();
    const PixelRect rect{10, 30, 140, 40};
    AddText(canvas, rect, "<color=#FF0000>00</color>:59");
    const RgbaImage image = Frame();
    int redLeft = 0, whiteRight = 0, redRight = 0;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const Rgb p = Pixel(image, x, y);
            const bool red = p.r > 150 && p.g < 40 && p.b<40, white = p.r> 150 && p.g > 150 && p.b > 150;
            // The middle is at x = 80, and the columns from 70 to 90 are skipped, because the
            // colon near the centre could fall on either side. Adding a bool counts 1 for each
            // match.
            if (x < rect.x + rect.w / 2 - 10) redLeft += red;
            if (x > rect.x + rect.w / 2 + 10) {
                whiteRight += white;
                redRight += red;
            }
        }
    }
    EXPECT_GT(redLeft, 15);
    EXPECT_GT(whiteRight, 15);
    // Red here would mean that the closing tag did not end the coloured run.
    EXPECT_EQ(redRight, 0);
}

TEST_F(UiRendererTest, AnImageWithoutPixelsIsARectangleOfItsColour) {
    Canvas& canvas = AddCanvas();
    // The sprite name leads to no file, so the image has no pixels and must fall back to a plain
    // fill. It covers x 40 to 69 and y 20 to 69; the probes below sit just inside and just outside
    // those limits.
    AddImage(canvas, {40, 20, 30, 50}, {0, 1, 0, 1}).sprite = {"Nowhere", "nothing"};
    const RgbaImage image = Frame();
    EXPECT_EQ(image.At(41, 21)[1], 255);
    EXPECT_EQ(image.At(69, 69)[1], 255);
    EXPECT_EQ(image.At(39, 21)[1], 0);
    EXPECT_EQ(image.At(41, 70)[1], 0);
}

TEST_F(UiRendererTest, SpritesAreReadFromTheContentFolderTheRightWayUp) {
    zorv::test::TempDir content;
    // The PNG writer does not create folders, so the path must exist before the file is written.
    std::filesystem::create_directories(content.Path() / "sprites" / "Hud");
    // 2 x 2: red top-left, green top-right, blue bottom-left, white bottom-right.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // A failure here returns from the test before the content root is changed. An ASSERT placed
    // between setting and resetting the root would leave it pointing at a deleted folder.
    ASSERT_NE(
        stbi_write_png((content.Path() / "sprites" / "Hud" / "quarters.png").string().c_str(), 2, 2, 4, pixels, 8), 0);
    Resources::SetContentRoot(content.Path());
    Canvas& canvas = AddCanvas();
    AddImage(canvas, {20, 20, 80, 80}, {1, 1, 1, 1}).sprite = {"Hud", "quarters"};
    const RgbaImage image = Frame();
    // The root is reset as soon as the frame is taken, ahead of the checks, because it is shared
    // by the whole process.
    Resources::SetContentRoot({});
    // Each source pixel is enlarged to 40 by 40. The probes lie 5 pixels or less from the corners,
    // away from the middle where neighbouring colours could blend, so a tolerance of 2 is enough.
    auto expect = [&](int x, int y, Rgb want, const char* where) {
        const Rgb p = Pixel(image, x, y);
        EXPECT_NEAR(p.r, want.r, 2) << where;
        EXPECT_NEAR(p.g, want.g, 2) << where;
        EXPECT_NEAR(p.b, want.b, 2) << where;
    };
    expect(25, 25, {255, 0, 0}, "top-left");
    expect(95, 25, {0, 255, 0}, "top-right");
    expect(25, 95, {0, 0, 255}, "bottom-left");
    expect(95, 95, {255, 255, 255}, "bottom-right");
}

TEST_F(UiRendererTest, ARawImageShowsItsPixelsTheRightWayUpAndTheirChanges) {
    Canvas& canvas = AddCanvas();
    auto& raw = AddElement(canvas, {20, 20, 80, 80}).AddComponent<RawImage>();
    raw.color = {1, 1, 1, 1};
    // 2 x 2, top row first: red, green; blue, white.
    ASSERT_TRUE(raw.SetTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    auto expect = [](const RgbaImage& image, int x, int y, Rgb want, const char* where) {
        const Rgb p = Pixel(image, x, y);
        EXPECT_NEAR(p.r, want.r, 2) << where;
        EXPECT_NEAR(p.g, want.g, 2) << where;
        EXPECT_NEAR(p.b, want.b, 2) << where;
    };
    RgbaImage image = Frame();
    expect(image, 25, 25, {255, 0, 0}, "top-left");
    expect(image, 95, 25, {0, 255, 0}, "top-right");
    expect(image, 25, 95, {0, 0, 255}, "bottom-left");
    expect(image, 95, 95, {255, 255, 255}, "bottom-right");
    expect(image, 10, 10, {0, 0, 0}, "outside");

    // Another size as well as other colours, so the renderer must replace what it kept from the
    // first frame instead of drawing the old pixels again.
    ASSERT_TRUE(raw.SetTexture(1, 1, {0, 255, 255, 255}));
    image = Frame();
    expect(image, 25, 25, {0, 255, 255}, "new pixels");
    // Without pixels the raw image must fill its rectangle with its own colour, as an image
    // without a sprite does.
    raw.ClearTexture();
    raw.color = {1, 0, 1, 1};
    image = Frame();
    expect(image, 95, 95, {255, 0, 255}, "no pixels: its colour");
}

TEST_F(UiRendererTest, AnAtlasSpriteIsCutFromItsSheetTheRightWayUp) {
    zorv::test::TempDir content;
    std::filesystem::create_directories(content.Path() / "sprites");
    // 4 x 2: "left" is all red; "right" is green above blue.
    const unsigned char R[4] = {255, 0, 0, 255}, G[4] = {0, 255, 0, 255}, B[4] = {0, 0, 255, 255};
    std::vector<unsigned char> pixels;
    // Written row by row: red, red, green, green, then red, red, blue, blue. With 4 bytes per
    // pixel a row takes 16 bytes, the stride given to the PNG writer.
    for (const unsigned char* p : {R, R, G, G, R, R, B, B}) pixels.insert(pixels.end(), p, p + 4);
    ASSERT_NE(stbi_write_png((content.Path() / "sprites" / "Sheet.png").string().c_str(), 4, 2, 4, pixels.data(), 16),
              0);
    std::ofstream(content.Path() / "sprites" / "Sheet.json")
        << R"({"width": 4, "height": 2, "sprites": {"left": {"x": 0, "y": 0, "w": 2, "h": 2},
                                                    "right": {"x": 2, "y": 0, "w": 2, "h": 2}}})";
    Resources::SetContentRoot(content.Path());
    // Sheets are cached between uses, so the cache is cleared here to have this sheet read from
    // the new root, and again after the frame so that no later test finds it.
    SpriteSheet::ClearCache();
    Canvas& canvas = AddCanvas();
    AddImage(canvas, {20, 20, 80, 80}, {1, 1, 1, 1}).sprite = {"Sheet", "right"};
    const RgbaImage image = Frame();
    Resources::SetContentRoot({});
    SpriteSheet::ClearCache();
    // The element spans 20 to 99 both ways, so y = 30 falls in its green upper half and y = 90 in
    // its blue lower half. An upside-down sprite would swap them, and a wrong cut would bring in
    // red.
    const Rgb top = Pixel(image, 60, 30), bottom = Pixel(image, 60, 90);
    EXPECT_GT(top.g, 230);
    EXPECT_LT(top.r + top.b, 30) << "nothing of the neighbouring sprite";
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r + bottom.g, 30);
}

TEST_F(UiRendererTest, ALongLabelWithBestFitShrinksIntoItsRect) {
    const PixelRect rect{20, 40, 120, 30};
    Canvas& canvas = AddCanvas();
    Text& caption = AddText(canvas, rect, "COLLECT GRIMACE SHAKE");
    // Without wrapping the caption stays on one line, so only a smaller font can bring it inside
    // the rectangle.
    caption.wrap = false;
    caption.minFontSize = 6;
    // Renders the same caption again with the flag changed and returns the number of lit pixels
    // outside the rectangle. It also demands ink inside, since a caption that vanished would
    // otherwise pass with a count of zero.
    auto inkOutside = [&](bool bestFit) {
        caption.bestFit = bestFit;
        const RgbaImage image = Frame();
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Lit(Pixel(image, x, y))) (rect.Contains(x, y) ? inside : outside) += 1;
        EXPECT_GT(inside, 50) << "bestFit " << bestFit;
        return outside;
    };
    // Shows that the caption really overflows at size 24; without this the zero below would prove
    // nothing.
    EXPECT_GT(inkOutside(false), 50) << "at its own size the caption is wider than its rect";
    EXPECT_EQ(inkOutside(true), 0);
}

TEST_F(UiRendererTest, AShadowRepeatsTheTextBeneathIt) {
    Canvas& canvas = AddCanvas();
    Text& label = AddText(canvas, {20, 30, 100, 40}, "III");
    label.shadowColor = {1, 0, 0, 1};
    label.shadowDistance = {3, -3};  // right and down
    const RgbaImage image = Frame();
    int white = 0, red = 0;
    glm::vec2 whiteSum(0.f), redSum(0.f);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = Pixel(image, x, y);
            // Pixels between the two thresholds, such as blended edges, count for neither colour.
            // Blue is not tested because the scene holds only white, red and black.
            if (p.r > 200 && p.g > 200) {
                ++white;
                whiteSum += glm::vec2(x, y);
            } else if (p.r > 200 && p.g < 60) {
                ++red;
                redSum += glm::vec2(x, y);
            }
        }
    // These must be ASSERTs, because the averages below divide by both counts.
    ASSERT_GT(white, 30);
    ASSERT_GT(red, 10) << "the shadow shows beside the strokes";
    // Compares the average positions of red and white pixels. Frame y points down, so a shadow
    // distance of {3, -3} must give a positive shift on both axes. The bound is only 1 because the
    // text covers part of the shadow.
    const glm::vec2 shift = redSum / float(red) - whiteSum / float(white);
    EXPECT_GT(shift.x, 1.f);
    EXPECT_GT(shift.y, 1.f);
}

TEST_F(UiRendererTest, TintsAndGroupAlphaChangeTheLook) {
    Canvas& canvas = AddCanvas();
    Image& pressed = AddImage(canvas, {10, 10, 20, 20}, {1, 1, 1, 1});
    pressed.SetTint({0.5f, 0.5f, 0.5f, 1});  // what a pressed button does to its graphic
    Image& faded = AddImage(canvas, {50, 10, 20, 20}, {1, 1, 1, 1});
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.25f;
    const RgbaImage image = Frame();
    // The tint multiplies the colour: 0.5 of 255 is about 128. The group's alpha blends white over
    // the black frame: 0.25 of 255 is about 64.
    EXPECT_NEAR(image.At(20, 20)[0], 128, 2);
    EXPECT_NEAR(image.At(60, 20)[0], 64, 2);
}

TEST_F(UiRendererTest, AFilledImageShowsOnlyItsFilledPart) {
    Canvas& canvas = AddCanvas();
    Image& bar = AddImage(canvas, {20, 20, 100, 20}, {1, 1, 1, 1});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    const RgbaImage image = Frame();
    // A quarter of 100 pixels fills x from 20 to 44, starting at the left edge, so x = 30 is lit
    // and x = 50 is not.
    EXPECT_EQ(image.At(30, 30)[0], 255);
    EXPECT_EQ(image.At(50, 30)[0], 0);
}

TEST_F(UiRendererTest, ARectMaskClipsWhatHangsOutOfIt) {
    Canvas& canvas = AddCanvas();
    GameObject& viewport = AddElement(canvas, {20, 20, 40, 40});
    // The viewport draws nothing itself; it covers 20 to 59 on both axes and limits what its child
    // may paint.
    viewport.AddComponent<RectMask2D>();
    auto& content = GameObject::Create("Content");
    content.transform().SetParent(&viewport.transform(), false);
    auto& rt = content.AddComponent<RectTransform>();
    rt.sizeDelta = {120, 120};  // much larger than the viewport
    content.AddComponent<Image>().color = {1, 0, 0, 1};
    const RgbaImage image = Frame();
    EXPECT_EQ(image.At(40, 40)[0], 255);
    // This probe lies 5 pixels left of the viewport and the next one 6 below its last row, so red
    // in either would be content that escaped the mask.
    EXPECT_EQ(image.At(15, 40)[0], 0);
    EXPECT_EQ(image.At(40, 65)[0], 0);
}

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderOverTheScene) {
    AddCamera();
    AddLight();
    AddSettings();
    AddShape({0, 0, 3});
    // The canvas that must end up on top is created first, so drawing in order of creation would
    // fail the test.
    Canvas& top = AddCanvas(5);
    Canvas& bottom = AddCanvas(0);
    AddImage(top, {70, 50, 20, 20}, {0, 1, 0, 1});
    AddImage(bottom, {70, 50, 20, 20}, {0, 0, 1, 1});
    const RgbaImage image = Frame();
    const Rgb centre = Pixel(image, 80, 60);
    // Full green without blue means the upper image covers the lower one completely, although both
    // occupy the same rectangle.
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 0);
    EXPECT_GT(Pixel(image, 80, 45).r, 200) << "the box still shows around the UI";
}

TEST_F(UiRendererTest, AWorldSpaceCanvasIsPlacedThroughTheCamera) {
    AddCamera();
    Canvas& canvas = AddCanvas();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // 100 units at a scale of 0.01 make the canvas one world unit wide. Centred on x = -1 it
    // reaches from -1.5 to -0.5, so none of it may appear in the right half of the frame.
    canvas.gameObject().AddComponent<RectTransform>().sizeDelta = {100, 100};
    canvas.transform().SetPosition({-1.f, 0.f, 5.f});    // left of the view
    canvas.transform().SetLocalScale(glm::vec3(0.01f));  // one unit across
    auto& fill = GameObject::Create("Fill");
    fill.transform().SetParent(&canvas.transform(), false);
    fill.AddComponent<Image>().color = {1, 0, 1, 1};
    const RgbaImage image = Frame();
    int magentaLeft = 0, magentaRight = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = Pixel(image, x, y);
            if (p.r > 200 && p.g < 50 && p.b > 200) (x < image.width / 2 ? magentaLeft : magentaRight) += 1;
        }
    EXPECT_GT(magentaLeft, 100);
    EXPECT_EQ(magentaRight, 0);
}

TEST_F(UiRendererTest, AWorldSpaceCanvasHidesBehindNearerSceneAndUnderScreenCanvases) {
    AddCamera();
    AddLight();
    AddSettings();
    // A screen canvas made first and sorted first still covers the world's canvas.
    Canvas& screen = AddCanvas(-5);
    AddImage(screen, {84, 56, 4, 4}, {1, 1, 0, 1});
    Canvas& world = AddCanvas(5);
    world.renderMode = CanvasRenderMode::WorldSpace;
    world.gameObject().AddComponent<RectTransform>().sizeDelta = {100, 100};
    world.transform().SetPosition({0.f, 0.f, 5.f});
    world.transform().SetLocalScale(glm::vec3(0.01f));
    auto& fill = GameObject::Create("Fill");
    fill.transform().SetParent(&world.transform(), false);
    fill.AddComponent<Image>().color = {1, 0, 1, 1};
    AddShape({-0.5f, 0.f, 3.f});  // nearer than the canvas, over its left half
    AddShape({0.5f, 0.f, 8.f});   // farther, behind its right half

    const RgbaImage image = Frame();
    auto magenta = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b > 200; };
    // The first probe lies where the nearer box covers the canvas, the second to the right of that
    // box and clear of the small yellow image, which spans x 84 to 87 and y 56 to 59.
    EXPECT_FALSE(magenta(Pixel(image, 75, 60))) << "the nearer box hides the canvas";
    // The box itself must be visible there, which rules out that the canvas is missing and the
    // pixel simply black.
    EXPECT_GT(Pixel(image, 75, 60).r, 100);
    EXPECT_TRUE(magenta(Pixel(image, 82, 64))) << "the farther box does not";
    const Rgb over = Pixel(image, 85, 57);
    EXPECT_TRUE(over.r > 200 && over.g > 200 && over.b < 60) << "the screen canvas is on top";
}

// Rows and columns of the frame painted magenta: {top, bottom past the end, width}.
struct Extent {
    // Top starts above any real row number so that the first match replaces it. If nothing is
    // magenta, width is 0 while bottom minus top is negative, so width is the field to test for an
    // empty result.
    int top = 1 << 20, bottom = 0, width = 0;
};
Extent MagentaExtent(const RgbaImage& image) {
    Extent e;
    int left = 1 << 20, right = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb p = Pixel(image, x, y);
            if (p.r > 200 && p.g < 60 && p.b > 200) {
                e.top = std::min(e.top, y);
                // One past the last row, so that bottom minus top is the height in pixels; right
                // is kept the same way for the width.
                e.bottom = std::max(e.bottom, y + 1);
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    e.width = std::max(0, right - left);
    return e;
}

TEST_F(UiRendererTest, AWorldSpaceCanvasKeepsToItsScreenScaleStandingOnItsPivot) {
    AddCamera();
    Canvas& canvas = AddCanvas();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    auto& rt = canvas.gameObject().AddComponent<RectTransform>();
    rt.sizeDelta = {100, 100};
    // The pivot is the middle of the bottom edge and sits at height 0, level with the camera's
    // axis. Scaling about it leaves the bottom edge at half the frame height while the top moves.
    rt.pivot = {0.5f, 0.f};
    canvas.transform().SetLocalScale(glm::vec3(0.01f));  // a metre across: 52 pixels at 2 m, 5 at 20
    canvas.minScreenScale = 0.1f;                        // 10 to 20 pixels across
    canvas.maxScreenScale = 0.2f;
    // With the reference height equal to the frame's, the two limits count frame pixels per canvas
    // unit: 100 units at 0.1 give 10 pixels, and at 0.2 give 20.
    canvas.screenScaleHeight = float(kHeight);
    auto& fill = GameObject::Create("Fill");
    fill.transform().SetParent(&canvas.transform(), false);
    fill.AddComponent<Image>().color = {1, 0, 1, 1};
    struct Case {
        float distance;
        int pixels;
    };
    // Unlimited, the canvas would be about 104 pixels divided by the distance. That is 52 at 2 and
    // about 21 at 5, both cut to 20; about 5 at 20, raised to 10; and about 15 at 7, which lies
    // between the limits and stays as it is.
    for (const Case c : {Case{2.f, 20}, Case{5.f, 20}, Case{20.f, 10}, Case{7.f, 15}}) {
        SCOPED_TRACE(c.distance);
        canvas.transform().SetPosition({0.f, 0.f, c.distance});
        const Extent e = MagentaExtent(Frame());
        EXPECT_NEAR(e.bottom - e.top, c.pixels, 1);
        EXPECT_NEAR(e.width, c.pixels, 1);
        EXPECT_NEAR(e.bottom, kHeight / 2, 1) << "its bottom edge stays on the pivot";
    }
}

TEST_F(UiRendererTest, ADepthBiasLetsAWorldCanvasShowJustBehindTheSceneButNotFarBehind) {
    AddCamera();
    AddLight();
    AddSettings();
    AddShape({0.f, 0.f, 5.f});  // a unit box over the middle of the view
    Canvas& canvas = AddCanvas();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // 40 units at 0.01 make 0.4 across, smaller than the box, so the box can hide the canvas
    // completely and a width of 0 is a fair test.
    canvas.gameObject().AddComponent<RectTransform>().sizeDelta = {40, 40};
    canvas.transform().SetLocalScale(glm::vec3(0.01f));
    // The box reaches from z = 4.5 to 5.5. A canvas at 5 lies 0.5 behind the front face, within
    // the bias of 0.75, and shows; at 6.5 it lies 2 behind that face and stays hidden.
    canvas.depthBias = 0.75f;
    auto& fill = GameObject::Create("Fill");
    fill.transform().SetParent(&canvas.transform(), false);
    fill.AddComponent<Image>().color = {1, 0, 1, 1};
    canvas.transform().SetPosition({0.f, 0.f, 5.f});  // inside the box, as a name in a carried load
    EXPECT_GT(MagentaExtent(Frame()).width, 5);
    canvas.transform().SetPosition({0.f, 0.f, 6.5f});  // a metre behind its back face
    EXPECT_EQ(MagentaExtent(Frame()).width, 0);
    // Back at the first position with only the bias removed, so the bias alone accounts for the
    // canvas having shown there.
    canvas.depthBias = 0.f;
    canvas.transform().SetPosition({0.f, 0.f, 5.f});
    EXPECT_EQ(MagentaExtent(Frame()).width, 0) << "without the bias the box hides it";
}

}  // namespace
}  // namespace engine::test
