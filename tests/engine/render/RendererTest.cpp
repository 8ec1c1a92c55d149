#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

constexpr Rgb kSky{51, 153, 230};  // AddSettings' default sky

void ExpectNear(Rgb actual, Rgb expected, int tolerance, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

bool IsRed(Rgb p) {
    return p.r > 120 && p.g < 60 && p.b < 60;
}

// Mean position of the reddish pixels, or (-1, -1) when there are none.
glm::vec2 RedCentre(const RgbaImage& image) {
    glm::vec2 sum(0.f);
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (IsRed(Pixel(image, x, y))) {
                sum += glm::vec2(x, y);
                ++count;
            }
        }
    }
    return count ? sum / float(count) : glm::vec2(-1.f);
}

using RendererTest = RenderTest;

TEST_F(RendererTest, ARedBoxAheadIsDrawnLitOverTheSky) {
    AddCamera();
    AddLight();  // shining along +Z: onto the face the camera sees
    AddSettings();
    AddShape({0, 0, 3});
    const RgbaImage image = Frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // ambient 0.1 + full light saturates red; the face seen must be the near one, which a
    // culling or winding fault would swap for the unlit far face.
    ExpectNear(Pixel(image, kWidth / 2, kHeight / 2), {255, 0, 0}, 2, "centre");
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        ExpectNear(Pixel(image, x, y), kSky, 2, "corner " + std::to_string(x) + "," + std::to_string(y));
    }
    EXPECT_EQ(image.At(kWidth / 2, kHeight / 2)[3], 255);
}

struct PlacementCase {
    const char* what;
    glm::vec3 cameraEuler;
    glm::vec3 boxPosition;
    int sideX, sideY;  // -1 left/top, 0 centre, +1 right/bottom
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.what;
}

class RendererPlacement : public RenderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RendererPlacement, ShowsTheSceneUnmirrored) {
    const PlacementCase& c = GetParam();
    AddCamera({0, 0, 0}, c.cameraEuler);
    AddLight(c.cameraEuler);
    AddSettings();
    AddShape(c.boxPosition);
    const glm::vec2 centre = RedCentre(Frame());
    ASSERT_GE(centre.x, 0.f) << c.what << ": the box is not in view";
    auto side = [](float v, float mid) { return std::abs(v - mid) < 6.f ? 0 : (v < mid ? -1 : 1); };
    EXPECT_EQ(side(centre.x, kWidth / 2.f), c.sideX) << c.what << " x=" << centre.x;
    EXPECT_EQ(side(centre.y, kHeight / 2.f), c.sideY) << c.what << " y=" << centre.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererPlacement,
                         ::testing::Values(PlacementCase{"left", {0, 0, 0}, {-1.5f, 0, 5}, -1, 0},
                                           PlacementCase{"right", {0, 0, 0}, {1.5f, 0, 5}, 1, 0},
                                           PlacementCase{"above", {0, 0, 0}, {0, 1.2f, 5}, 0, -1},
                                           PlacementCase{"below", {0, 0, 0}, {0, -1.2f, 5}, 0, 1},
                                           PlacementCase{"turned to +X", {0, 90, 0}, {5, 0, 0}, 0, 0},
                                           PlacementCase{"turned to +X, its left", {0, 90, 0}, {5, 0, 1.5f}, -1, 0},
                                           PlacementCase{"looking down", {90, 0, 0}, {0, -5, 0}, 0, 0}),
                         ZORV_CASE_NAMES);

struct LightCase {
    const char* what;
    glm::vec3 lightEuler;
    float intensity;
    int red;                                   // expected red of the face the camera sees
    PrimitiveType shape = PrimitiveType::Box;  // flat shapes are lit per vertex, curved per pixel
    glm::vec3 scale{1.f};
};
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.what;
}

class RendererLighting : public RenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(RendererLighting, LightsByTheAngleToTheLightPlusAmbient) {
    const LightCase& c = GetParam();
    AddCamera();
    AddLight(c.lightEuler, c.intensity);
    AddSettings();
    // A sphere large and near enough that the pixel in the middle looks along its normal.
    const bool round = c.shape != PrimitiveType::Box;
    AddShape({0, 0, round ? 8.f : 3.f}, {1, 0, 0, 1}, c.shape)
        .transform()
        .SetLocalScale(round ? glm::vec3(10.f) : c.scale);
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {c.red, 0, 0}, 3, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererLighting,
    ::testing::Values(
        LightCase{"half intensity head-on", {0, 0, 0}, 0.5f, Byte(0.6f)},
        LightCase{"at 60 degrees", {0, 60, 0}, 1.f, Byte(0.6f)},
        LightCase{"from behind: ambient only", {0, 180, 0}, 1.f, Byte(0.1f)},
        // Stretching changes the length of the normal, not the light.
        LightCase{"stretched box at 60 degrees", {0, 60, 0}, 1.f, Byte(0.6f), PrimitiveType::Box, {2.f, 0.5f, 0.25f}},
        // The middle of a sphere faces the camera as the box's front does.
        LightCase{"sphere, half intensity head-on", {0, 0, 0}, 0.5f, Byte(0.6f), PrimitiveType::Sphere},
        LightCase{"sphere at 60 degrees", {0, 60, 0}, 1.f, Byte(0.6f), PrimitiveType::Sphere},
        LightCase{"sphere from behind", {0, 180, 0}, 1.f, Byte(0.1f), PrimitiveType::Sphere}),
    ZORV_CASE_NAMES);

// Per-vertex and per-pixel lighting run in different shaders; each must take the light of
// the frame it draws, not the one it was first used in.
TEST_F(RendererTest, ALightChangeShowsOnFlatAndCurvedShapesInTheNextFrame) {
    AddCamera();
    Light& light = AddLight();
    AddSettings();
    AddShape({-1.8f, 0, 3});
    AddShape({0, 0, 3}, {1, 0, 0, 1}, PrimitiveType::Sphere).transform().SetLocalScale(glm::vec3(2.f));
    const int left = 12, right = kWidth / 2;
    RgbaImage image = Frame();
    ExpectNear(Pixel(image, left, kHeight / 2), {255, 0, 0}, 3, "box, full light");
    ExpectNear(Pixel(image, right, kHeight / 2), {255, 0, 0}, 3, "sphere, full light");
    light.intensity = 0.5f;
    image = Frame();
    ExpectNear(Pixel(image, left, kHeight / 2), {Byte(0.6f), 0, 0}, 3, "box, half light");
    ExpectNear(Pixel(image, right, kHeight / 2), {Byte(0.6f), 0, 0}, 3, "sphere, half light");
}

struct SkyCase {
    const char* what;
    glm::vec3 cameraEuler;
};
void PrintTo(const SkyCase& c, std::ostream* os) {
    *os << c.what;
}

class RendererSky : public RenderTest, public ::testing::WithParamInterface<SkyCase> {};

// Only the part of the screen above the horizon is drawn as sky, the rest is the bottom colour
// the frame is cleared to: wherever the horizon crosses the screen, every pixel must still be
// the colour of its own view direction.
TEST_P(RendererSky, EveryPixelHasTheColourOfItsViewDirection) {
    const Camera& camera = AddCamera({0, 0, 0}, GetParam().cameraEuler);
    auto& settings = AddSettings();
    settings.skyTopColor = {0, 0, 1, 1};
    settings.skyBottomColor = {1, 1, 1, 1};
    const RgbaImage image = Frame();

    const Transform& t = camera.transform();
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = float(kWidth) / float(kHeight);
    int mismatches = 0;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            const float nx = (x + 0.5f) / kWidth * 2.f - 1.f, ny = 1.f - (y + 0.5f) / kHeight * 2.f;
            const glm::vec3 d =
                glm::normalize(t.right() * (nx * tanHalf * aspect) + t.up() * (ny * tanHalf) + t.forward());
            const float up = std::clamp(d.y, 0.f, 1.f);
            const Rgb expected{Byte(1.f - up), Byte(1.f - up), 255};
            const Rgb p = Pixel(image, x, y);
            if (std::abs(p.r - expected.r) > 3 || std::abs(p.g - expected.g) > 3 || std::abs(p.b - expected.b) > 3) {
                if (++mismatches <= 3)
                    ADD_FAILURE() << GetParam().what << ": pixel " << x << "," << y << " is " << p.r << "," << p.g
                                  << "," << p.b << ", its direction asks for " << expected.r;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererSky,
                         ::testing::Values(SkyCase{"level", {0, 0, 0}}, SkyCase{"rolled", {0, 0, 35}},
                                           SkyCase{"tilted up and rolled", {-20, 40, -60}},
                                           SkyCase{"tilted down past the top of the view", {50, 0, 10}},
                                           SkyCase{"looking straight up", {-90, 0, 0}},
                                           SkyCase{"upside down", {0, 0, 180}}),
                         ZORV_CASE_NAMES);

TEST_F(RendererTest, SkyFadesFromTheHorizonColourUpwards) {
    AddCamera();  // level: the horizon is the middle row, the top row looks 30 degrees up
    auto& settings = AddSettings();
    settings.skyTopColor = {0, 0, 1, 1};
    settings.skyBottomColor = {1, 1, 1, 1};
    const RgbaImage image = Frame();
    ExpectNear(Pixel(image, kWidth / 2, kHeight - 1), {255, 255, 255}, 2, "below the horizon");
    ExpectNear(Pixel(image, kWidth / 2, kHeight / 2), {255, 255, 255}, 4, "horizon");
    // sin(30 degrees) of the way to the top colour
    ExpectNear(Pixel(image, kWidth / 2, 0), {Byte(0.5f), Byte(0.5f), 255}, 6, "top");
}

TEST_F(RendererTest, FogFadesDistantShapesIntoTheFogColour) {
    AddCamera();
    AddLight();
    auto& settings = AddSettings();
    settings.fog = true;
    settings.fogColor = {0, 1, 0, 1};
    settings.fogStartDistance = 5.f;
    settings.fogEndDistance = 9.f;
    AddShape({-1.f, 0, 3.f});                                            // nearer than the fog: red
    AddShape({6.f, 0, 15.f}).transform().SetLocalScale(glm::vec3(4.f));  // past its end: all fog
    const RgbaImage image = Frame();
    ExpectNear(Pixel(image, kWidth / 2 - 25, kHeight / 2), {255, 0, 0}, 2, "near box");
    ExpectNear(Pixel(image, kWidth - 20, kHeight / 2), {0, 255, 0}, 2, "far box");
    ExpectNear(Pixel(image, 2, 2), kSky, 2, "the sky takes no fog");
}

TEST_F(RendererTest, ASolidColourCameraClearsToItsBackground) {
    Camera& camera = AddCamera();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.4f, 0.2f, 0.f, 1.f};
    AddSettings();
    ExpectNear(Pixel(Frame(), 3, 3), {102, 51, 0}, 1, "background");
}

TEST_F(RendererTest, TheCameraWithTheHighestDepthDraws) {
    Camera& low = AddCamera({0, 0, 0}, {0, 0, 0});
    Camera& high = AddCamera({0, 0, 0}, {0, 180, 0});
    high.depth = 1.f;
    AddLight({0, 0, 0});
    AddSettings({0, 0, 0, 1}, {1, 1, 1, 1});  // full ambient: colours show as they are
    AddShape({0, 0, 3}, {1, 0, 0, 1});
    AddShape({0, 0, -3}, {0, 0, 1, 1});
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {0, 0, 255}, 2, "high camera looks back at the blue box");
    high.gameObject().SetActive(false);
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {255, 0, 0}, 2, "low camera after the high one is gone");
    (void)low;
}

TEST_F(RendererTest, DrawsOnlyEnabledRenderersOfActiveObjectsWithSomeSize) {
    AddCamera();
    AddLight();
    AddSettings();
    MeshRenderer& disabled = AddShape({0, 0, 3});
    disabled.SetEnabled(false);
    AddShape({0, 0, 4}).gameObject().SetActive(false);
    AddShape({0, 0, 5}).transform().SetLocalScale({1, 0, 1});
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), kSky, 2, "nothing drawn");
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 0);

    disabled.SetEnabled(true);
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {255, 0, 0}, 2, "enabled again");
}

TEST_F(RendererTest, ShapesWhollyOutOfViewAreLeftOutButOnesReachingIntoItAreDrawn) {
    AddCamera();
    AddLight();
    AddSettings();
    AddShape({0, 0, -5});    // behind the camera
    AddShape({30, 0, 5});    // far off to the right
    AddShape({0, 0, 2000});  // past the far plane
    // Centred off the left edge, reaching a third of the way in.
    AddShape({-6, 0, 5}).transform().SetLocalScale({10, 1, 1});
    const RgbaImage image = Frame();
    EXPECT_EQ(_renderer->LastFrameStats().meshes, 1);
    ExpectNear(Pixel(image, 3, kHeight / 2), {255, 0, 0}, 2, "the long box at the left edge");
    ExpectNear(Pixel(image, kWidth - 4, kHeight / 2), kSky, 2, "nothing at the right edge");
}

TEST_F(RendererTest, AMirroredObjectIsNotInsideOut) {
    AddCamera();
    AddLight();
    AddSettings();
    AddShape({0, 0, 3}).transform().SetLocalScale({-1, 1, 1});
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {255, 0, 0}, 2, "centre");
}

TEST_F(RendererTest, ATranslucentColourBlendsWithWhatIsBehind) {
    AddCamera();
    AddLight();
    AddSettings({0, 0, 1, 1}, {0, 0, 0, 1});
    AddShape({0, 0, 6}, {0, 1, 0, 1});         // opaque green far behind, half covered
    AddShape({-0.5f, 0, 3}, {1, 0, 0, 0.5f});  // drawn after it however it was created
    const RgbaImage image = Frame();
    const int y = kHeight / 2;
    // Left of centre: red over sky; right: only the green box. Centre column: red over green.
    ExpectNear(Pixel(image, kWidth / 2 - 30, y), {128, 0, 128}, 3, "over the sky");
    ExpectNear(Pixel(image, kWidth / 2 - 2, y), {128, 128, 0}, 3, "over the green box");
    EXPECT_EQ(image.At(kWidth / 2 - 2, y)[3], 255);
}

TEST_F(RendererTest, TexturesComeFromTheContentSpritesByName) {
    zorv::test::TempDir content;
    std::filesystem::create_directories(content.Path() / "sprites" / "fx");
    const unsigned char green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_NE(stbi_write_png((content.Path() / "sprites" / "fx" / "green.png").string().c_str(), 2, 2, 4, green, 8), 0);
    Resources::SetContentRoot(content.Path());

    AddCamera();
    AddLight();
    AddSettings();
    AddShape({-0.6f, 0, 3}, {1, 1, 1, 1}).texture = "fx/green";
    AddShape({0.6f, 0, 3}, {1, 0, 0, 1}).texture = "fx/missing";
    LogCapture log;
    RgbaImage image = Frame();
    image = Frame();
    Resources::SetContentRoot({});

    ExpectNear(Pixel(image, kWidth / 2 - 20, kHeight / 2), {0, 255, 0}, 2, "textured");
    ExpectNear(Pixel(image, kWidth / 2 + 20, kHeight / 2), {255, 0, 0}, 2, "missing texture: plain colour");
    ASSERT_EQ(log.Errors().size(), 1u) << "one line for the missing image, not one per frame";
    EXPECT_NE(log.Errors()[0].find("fx/missing"), std::string::npos);
}

// Texture, per-pixel light and fog each change the shader a shape is drawn with; every
// mixture of them must build and draw its shape, with and without fog.
TEST_F(RendererTest, EveryMixOfTextureShapeAndFogDraws) {
    zorv::test::TempDir content;
    std::filesystem::create_directories(content.Path() / "textures");
    const unsigned char green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_NE(stbi_write_png((content.Path() / "textures" / "green.png").string().c_str(), 2, 2, 4, green, 8), 0);
    Resources::SetContentRoot(content.Path());

    AddCamera();
    // Full ambient and no light: every shape shows its colour as it is, whatever its normals.
    auto& settings = AddSettings({0.2f, 0.6f, 0.9f, 1}, {1, 1, 1, 1});
    settings.fogColor = {0, 0, 1, 1};
    settings.fogStartDistance = 20.f;
    settings.fogEndDistance = 30.f;
    struct Placed {
        const char* what;
        PrimitiveType shape;
        bool textured;
        int x;  // pixel column of its middle
    };
    const Placed shapes[] = {{"box", PrimitiveType::Box, false, 20},
                             {"textured box", PrimitiveType::Box, true, 60},
                             {"sphere", PrimitiveType::Sphere, false, 100},
                             {"textured sphere", PrimitiveType::Sphere, true, 140}};
    for (const Placed& s : shapes) {
        const float x =
            (s.x + 0.5f - kWidth / 2.f) / (kWidth / 2.f) * 6.f * std::tan(glm::radians(30.f)) * kWidth / kHeight;
        MeshRenderer& shape = AddShape({x, 0, 6}, {1, 1, 1, 1}, s.shape);
        shape.transform().SetLocalScale(glm::vec3(1.5f));
        if (s.textured) shape.texture = "green";
        // The same ten times as far and as large, behind the fog's end, a row lower.
        MeshRenderer& far = AddShape({x * 10.f, -2.4f * 10.f, 60}, {1, 1, 1, 1}, s.shape);
        far.transform().SetLocalScale(glm::vec3(15.f));
        if (s.textured) far.texture = "green";
    }
    for (bool fog : {false, true}) {
        settings.fog = fog;
        const RgbaImage image = Frame();
        for (const Placed& s : shapes) {
            const Rgb lit = s.textured ? Rgb{0, 255, 0} : Rgb{255, 255, 255};
            ExpectNear(Pixel(image, s.x, kHeight / 2), lit, 3, std::string(s.what) + (fog ? ", fog on" : ""));
            ExpectNear(Pixel(image, s.x, kHeight / 2 + 42), fog ? Rgb{0, 0, 255} : lit, 3,
                       std::string(s.what) + " far away" + (fog ? ", fog on" : ""));
        }
    }
    Resources::SetContentRoot({});
}

TEST_F(RendererTest, APlayingParticleEffectShowsUntilItStops) {
    AddCamera();
    AddLight();
    AddSettings();
    auto& go = GameObject::Create("Burst");
    go.transform().SetPosition({0, 0, 3});
    auto& effect = go.AddComponent<ParticleSystem>();  // plays on awake
    effect.loop = false;
    effect.duration = 1.f;
    auto countNotSky = [](const RgbaImage& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb p = Pixel(image, x, y);
                n += std::abs(p.r - kSky.r) + std::abs(p.g - kSky.g) + std::abs(p.b - kSky.b) > 12;
            }
        return n;
    };
    EXPECT_GT(countNotSky(Frame()), 20);
    effect.Stop();
    EXPECT_EQ(countNotSky(Frame()), 0);
}

TEST_F(RendererTest, WithoutACameraTheFrameIsBlack) {
    AddShape({0, 0, 3});
    ExpectNear(Pixel(Frame(), kWidth / 2, kHeight / 2), {0, 0, 0}, 0, "centre");
}

TEST_F(RendererTest, HeadlessFramesDrawNothing) {
    AddCamera();
    _engine.SetHeadless(true);
    EXPECT_TRUE(Frame().Empty());
    _engine.SetHeadless(false);
    EXPECT_FALSE(Frame().Empty());
}

TEST_F(RendererTest, TheFrameFollowsTheWindowSize) {
    AddCamera();
    AddSettings();
    _window->SetSize(100, 50);
    const RgbaImage image = Frame();
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
    ExpectNear(Pixel(image, 99, 49), kSky, 2, "corner");
}

TEST_F(RendererTest, AScreenshotIsThePngOfTheLastFrame) {
    AddCamera();
    AddLight();
    AddSettings();
    AddShape({-1, 0.5f, 4});  // off-centre, so a flipped or mirrored file shows
    const RgbaImage frame = Frame();
    zorv::test::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    ASSERT_TRUE(_renderer->SaveScreenshot(path));

    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, frame.width);
    ASSERT_EQ(h, frame.height);
    EXPECT_TRUE(std::equal(frame.pixels.begin(), frame.pixels.end(), data));
    // The file's top rows are the picture's top: the box sits up and to the left.
    int redInTopLeft = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            redInTopLeft += IsRed({data[(y * w + x) * 4], data[(y * w + x) * 4 + 1], data[(y * w + x) * 4 + 2]});
    EXPECT_GT(redInTopLeft, 20);
    stbi_image_free(data);
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenSaysWhere) {
    LogCapture log;
    zorv::test::TempDir dir;
    EXPECT_FALSE(_renderer->SaveScreenshot(dir.Path() / "early.png"));  // nothing drawn yet
    Frame();
    const auto bad = dir.Path() / "no-such-folder" / "shot.png";
    EXPECT_FALSE(_renderer->SaveScreenshot(bad));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find(bad.string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace engine::test
