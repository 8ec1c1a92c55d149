// The HUD as a player sees it: the desktop game drawn offscreen at the size of the README's
// pictures, its frames read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/TouchManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/foundation/GameContext.h"
#include "game/hud/UI_Hud.h"
#include "game/hud/UI_MissionCollect.h"
#include "game/hud/UI_Name.h"
#include "game/hud/UI_TimerGame.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotSkin.h"
#include "game/opponents/Skin.h"
#include "game/play/GameManager.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Skin.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1 and y1 past the end
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

Box Clipped(float x0, float y0, float x1, float y1) {
    return {std::max(0, int(x0)), std::max(0, int(y0)), std::min(kWidth, int(x1 + 1.f)),
            std::min(kHeight, int(y1 + 1.f))};
}

Box ScreenBox(const engine::GameObject& element) {
    const auto rect = engine::UILayout::ScreenRect(element);
    if (!rect) return {};
    return Clipped(rect->x, rect->y, rect->x + rect->width, rect->y + rect->height);
}

bool Differ(const engine::RgbaImage& a, const engine::RgbaImage& b, int x, int y) {
    const auto p = a.At(x, y), q = b.At(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48;
}

// Where a world-space label's rectangle is on the screen, and the world points of its pivot
// and corners, at the size its canvas is drawn at from this camera; nothing when any of them
// is behind the camera.
struct LabelOnScreen {
    Box box;
    glm::vec2 centre{0.f};
    std::vector<glm::vec3> points;
    float letterPixels = 0.f;         // the font's size on the screen as drawn
    float naturalLetterPixels = 0.f;  // and as it would be at the canvas's own size
};

std::optional<LabelOnScreen> Project(const engine::Text& label, const engine::Camera& camera) {
    const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(label.gameObject());
    if (!canvas || canvas->IsScreenSpace()) return std::nullopt;
    const glm::vec3 pivot = camera.WorldToScreenPoint(canvas->transform().position(), float(kWidth), float(kHeight));
    if (pivot.z <= camera.nearClipPlane) return std::nullopt;
    const float pixelsPerMetre = 0.5f * float(kHeight) / (pivot.z * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    const float factor = canvas->ScreenScaleFactor(pixelsPerMetre, float(kHeight));
    const glm::vec2 size = canvas->Size();
    LabelOnScreen out;
    out.naturalLetterPixels = float(label.fontSize) * canvas->transform().lossyScale().y * pixelsPerMetre;
    out.letterPixels = out.naturalLetterPixels * factor;
    out.points = {canvas->transform().position()};
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)})
        out.points.push_back(canvas->WorldPoint(corner * size, factor));
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& point : out.points) {
        const glm::vec3 s = camera.WorldToScreenPoint(point, float(kWidth), float(kHeight));
        if (s.z <= camera.nearClipPlane) return std::nullopt;
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    out.centre = (lo + hi) * 0.5f;
    out.box = Clipped(lo.x, lo.y, hi.x, hi.y);
    return out;
}

// The highest point of a character's looks: the shown shapes under `body` (not what it
// carries), and `wearable` ones (hats it may be given) though hidden.
float TopOfLooks(const engine::GameObject& body, const std::vector<const engine::GameObject*>& wearable = {}) {
    float top = body.transform().position().y;
    auto reach = [&](const engine::MeshRenderer& mesh) {
        // The built-in shapes are a unit across; the capsule is two units tall.
        const float half = mesh.primitive == engine::PrimitiveType::Capsule ? 1.f : 0.5f;
        const engine::Transform& t = mesh.transform();
        top = std::max(top, t.position().y + half * std::abs(t.lossyScale().y));
    };
    for (const auto* mesh : body.GetComponentsInChildren<engine::MeshRenderer>()) reach(*mesh);
    for (const auto* looks : wearable)
        for (const auto* mesh : looks->GetComponentsInChildren<engine::MeshRenderer>(true)) reach(*mesh);
    return top;
}

// The player's skins, whose hats its name clears whichever is worn.
std::vector<const engine::GameObject*> SkinsOf(const P_Controller& player) {
    std::vector<const engine::GameObject*> skins;
    if (player.Skin)
        for (const auto& skin : player.Skin->SkinList)
            if (skin) skins.push_back(&skin->gameObject());
    return skins;
}

// Where a name's letters (and their shadow) are painted, from the frames with and without it.
struct PaintedName {
    int count = 0, top = 0, bottom = 0;  // pixel rows, bottom past the end
    int Height() const { return bottom - top; }
};

// The band a name's letters keep to on a 720-pixel screen: its font size at most 24 pixels,
// which with descenders and shadow paints no more than 26 rows; far away no fewer than 12.
constexpr int kNameRowsAtMost = 26;
constexpr int kNameRowsAtLeast = 12;
// Between the top of a character's looks and the lowest painted row of its name.
constexpr float kNameGapAtMost = 30.f;

class HudScreenTest : public zorv::test::OffscreenGameTest {
protected:
    HudScreenTest() : OffscreenGameTest(kWidth, kHeight) {}
    ~HudScreenTest() override { GameContext::MapId = 0; }

    void StartOnTheHomeMenu() {
        StartApp(false);
        ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
        _app->StepFrames(2);  // the HUD's first frames have set its texts and icons
    }
    void StartPlaying() {
        StartApp(true);
        ASSERT_TRUE(StepUntil(
            [&] {
                return UI_TimerGame::HasInstance() && UI_TimerGame::Instance().Panel &&
                       UI_TimerGame::Instance().Panel->activeInHierarchy();
            },
            20 * 60))
            << "the level timer never came up";
    }
    engine::RgbaImage Draw() {
        engine::Renderer& renderer = _app->host().renderer();
        renderer.Draw();
        return renderer.ReadPixels();
    }
    // The frame drawn with `graphic` and without it: where they differ, inside `box`.
    std::vector<std::pair<int, int>> PaintedBy(engine::Graphic& graphic, const Box& box) {
        const engine::RgbaImage with = Draw();
        graphic.SetEnabled(false);
        const engine::RgbaImage without = Draw();
        graphic.SetEnabled(true);
        std::vector<std::pair<int, int>> painted;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (Differ(with, without, x, y)) painted.emplace_back(x, y);
        return painted;
    }

    PaintedName PaintedRows(engine::Graphic& graphic, const Box& box) {
        PaintedName out;
        out.top = kHeight;
        for (const auto& [x, y] : PaintedBy(graphic, box)) {
            ++out.count;
            out.top = std::min(out.top, y);
            out.bottom = std::max(out.bottom, y + 1);
        }
        return out;
    }
    // A name in clear view: painted at a modest size just over the top of its character.
    // Returns the letters' size on the screen as the canvas would have them unscaled.
    float ExpectNameOverHead(engine::Text& label, float headTop, const glm::vec3& feet) {
        const engine::Camera& camera = *engine::Camera::main();
        const auto onScreen = Project(label, camera);
        if (!onScreen) {
            ADD_FAILURE() << label.text << " is behind the camera";
            return 0.f;
        }
        // Room around the rectangle for the shadow and overhanging letters.
        const Box around{std::max(0, onScreen->box.x0 - 8), std::max(0, onScreen->box.y0 - 8),
                         std::min(kWidth, onScreen->box.x1 + 8), std::min(kHeight, onScreen->box.y1 + 8)};
        const PaintedName painted = PaintedRows(label, around);
        EXPECT_GT(painted.count, 40) << label.text << " in clear view is drawn";
        if (painted.count <= 40) return onScreen->naturalLetterPixels;
        EXPECT_LE(painted.Height(), kNameRowsAtMost) << label.text << " " << onScreen->letterPixels << " px letters";
        EXPECT_GE(painted.Height(), kNameRowsAtLeast) << label.text << " " << onScreen->letterPixels << " px letters";
        const glm::vec3 head =
            camera.WorldToScreenPoint(glm::vec3(feet.x, headTop, feet.z), float(kWidth), float(kHeight));
        EXPECT_LE(float(painted.bottom), head.y + 2.f) << label.text << " is drawn into the head";
        EXPECT_LE(head.y - float(painted.bottom), kNameGapAtMost) << label.text << " floats high over the head";
        return onScreen->naturalLetterPixels;
    }
};

std::vector<engine::Image*> HudIcons() {
    std::vector<engine::Image*> icons;
    if (UI_MissionCollect::Instance().Icon) icons.push_back(UI_MissionCollect::Instance().Icon.Get());
    for (const auto& cost : UI_Hud::Instance().CostList)
        if (cost)
            if (auto* icon = cost->GetComponentInChildren<engine::Image>()) icons.push_back(icon);
    return icons;
}

TEST_F(HudScreenTest, TheGoalAndCurrencyIconsAreDrawnFromTheAtlas) {
    StartOnTheHomeMenu();
    const std::vector<engine::Image*> icons = HudIcons();
    ASSERT_EQ(icons.size(), 3u) << "the goal's icon and one beside each currency";
    const engine::RgbaImage frame = Draw();
    for (engine::Image* icon : icons) {
        const std::string name = icon->sprite.atlas + "/" + icon->sprite.name;
        const engine::SpriteSheet* sheet = engine::SpriteSheet::Of(icon->sprite.atlas);
        ASSERT_NE(sheet, nullptr) << name;
        EXPECT_NE(sheet->Find(icon->sprite.name), nullptr) << name << " is not in its atlas";
        ASSERT_TRUE(icon->gameObject().activeInHierarchy()) << name;
        const Box box = ScreenBox(icon->gameObject());
        ASSERT_GT(box.Area(), 30 * 30) << name;
        // A picture, not the plain white square an image without pixels is.
        int white = 0;
        std::set<int> colours;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const auto p = frame.At(x, y);
                if (p[0] > 245 && p[1] > 245 && p[2] > 245) ++white;
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        EXPECT_LT(white, box.Area() / 2) << name;
        EXPECT_GT(colours.size(), 12u) << name;
    }
}

TEST_F(HudScreenTest, EveryGoalHasItsIconAndATitleThatFitsBesideIt) {
    StartOnTheHomeMenu();
    UI_MissionCollect& collect = UI_MissionCollect::Instance();
    ASSERT_TRUE(collect.TxtMission && collect.Icon);
    const Box icon = ScreenBox(collect.Icon->gameObject());
    for (int map = 0; map < 8; ++map) {
        GameContext::MapId = map;
        collect.Start();  // the title and icon of that map, as its first frame chose them
        const engine::SpriteSheet* atlas = engine::SpriteSheet::Of(collect.Icon->sprite.atlas);
        ASSERT_NE(atlas, nullptr);
        EXPECT_NE(atlas->Find(collect.Icon->sprite.name), nullptr) << collect.Icon->sprite.name << " of map " << map;
        engine::Text& title = *collect.TxtMission;
        const Box place = ScreenBox(title.gameObject());
        ASSERT_FALSE(place.Empty());
        EXPECT_GE(place.x0, icon.x1) << "the title's place is right of the icon";
        EXPECT_LE(place.x1, kWidth - 8) << "and inside the screen";
        // Wherever the text may spill, it spills into this larger box.
        const Box around =
            Clipped(float(place.x0 - 200), float(place.y0 - 40), float(place.x1 + 200), float(place.y1 + 40));
        const auto painted = PaintedBy(title, around);
        EXPECT_GT(painted.size(), 200u) << title.text;
        int outside = 0;
        for (const auto& [x, y] : painted)
            if (x < place.x0 - 2 || x >= place.x1 + 2 || y < place.y0 - 2 || y >= place.y1 + 2) ++outside;
        EXPECT_EQ(outside, 0) << "\"" << title.text << "\" runs out of its place";
    }
}

// Whether a wall stands between the camera and `point`.
bool BehindAWall(const engine::Camera& camera, const glm::vec3& point) {
    const glm::vec3 eye = camera.transform().position();
    const float distance = glm::distance(eye, point);
    return engine::Physics::Raycast(eye, (point - eye) / distance, distance - 0.05f, 1u << 0,
                                    engine::QueryTriggerInteraction::Ignore);
}

TEST_F(HudScreenTest, EveryNameFloatsJustOverItsHeadFacingTheCameraAtAModestSize) {
    StartOnTheHomeMenu();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const std::vector<BotAI*> bots = engine::FindObjectsOfType<BotAI>();
    ASSERT_GE(bots.size(), 4u);
    int drawn = 0;
    float nearest = 0.f;  // the largest the letters of a name in view would be unscaled
    for (BotAI* bot : bots) {
        ASSERT_TRUE(bot->Name && bot->Name->TxtName) << bot->name();
        engine::Text& label = *bot->Name->TxtName;
        EXPECT_FALSE(label.text.empty()) << "every bot is named";
        const auto onScreen = Project(label, *camera);
        ASSERT_TRUE(onScreen) << label.text << ": a world-space label in front of the camera";
        const glm::vec3 feet = camera->WorldToScreenPoint(bot->transform().position(), float(kWidth), float(kHeight));
        EXPECT_LT(onScreen->centre.y, feet.y - 20.f) << label.text << " stands over its bot";
        EXPECT_GT(glm::dot(label.transform().forward(), camera->transform().forward()), 0.999f) << label.text;

        const bool inView = onScreen->centre.x > 40 && onScreen->centre.x < kWidth - 40 && onScreen->centre.y > 20 &&
                            onScreen->centre.y < kHeight - 20;
        if (!inView || BehindAWall(*camera, onScreen->points[0])) continue;
        // Measured against the bot's tallest hat, shown or not: the label clears them all.
        std::vector<const engine::GameObject*> hats;
        if (const auto* skins = bot->gameObject().GetComponent<BotSkin>())
            for (const auto& skin : skins->SkinList)
                if (skin) hats.push_back(&skin->gameObject());
        engine::Transform* body = bot->transform().Find("Body");
        ASSERT_NE(body, nullptr) << bot->name();
        nearest = std::max(
            nearest, ExpectNameOverHead(label, TopOfLooks(body->gameObject(), hats), bot->transform().position()));
        ++drawn;
    }
    EXPECT_GE(drawn, 4) << "the waiting room's names are in view on the home menu";
    EXPECT_GT(nearest, 1.5f * float(kNameRowsAtMost)) << "a bot near the camera, its name held to the band";

    P_Controller& player = P_Controller::Instance();
    ASSERT_TRUE(player.Name && player.Name->TxtName);
    EXPECT_EQ(player.Name->TxtName->text, "YOU");
    ASSERT_TRUE(player.CharacterBody);
    ExpectNameOverHead(*player.Name->TxtName, TopOfLooks(player.CharacterBody->gameObject(), SkinsOf(player)),
                       player.transform().position());
}

TEST_F(HudScreenTest, KeyboardPlayShowsNoTouchControlsAndWallsHideNames) {
    StartPlaying();
    _app->StepFrames(3 * 60);
    P_Controller& player = P_Controller::Instance();
    ASSERT_TRUE(player.IsKeyboard());
    GameManager& manager = GameManager::Instance();
    ASSERT_TRUE(manager.Touch && manager.JoyStick);
    EXPECT_TRUE(manager.GamePlay->activeInHierarchy());
    EXPECT_FALSE(manager.JoyStick->gameObject().activeInHierarchy()) << "no joystick in keyboard play";
    ASSERT_TRUE(manager.Touch->lookArea);
    EXPECT_FALSE(manager.Touch->lookArea->gameObject().activeInHierarchy()) << "nor a look area";
    // Hidden and shown again as a death and a rebirth do, they stay away.
    manager.VisibleControl(false);
    manager.VisibleControl(true);
    EXPECT_FALSE(manager.JoyStick->gameObject().activeInHierarchy());

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The player's own name over the player the camera follows.
    ASSERT_TRUE(player.Name && player.Name->TxtName);
    ASSERT_TRUE(player.CharacterBody);
    ExpectNameOverHead(*player.Name->TxtName, TopOfLooks(player.CharacterBody->gameObject(), SkinsOf(player)),
                       player.transform().position());

    // A name behind a wall is hidden by it; just in front of the same wall it shows.
    BotAI* bot = engine::FindObjectOfType<BotAI>();
    ASSERT_TRUE(bot && bot->Name && bot->Name->TxtName);
    engine::Text& label = *bot->Name->TxtName;
    const engine::Transform& eye = camera->transform();
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    bool tried = false;
    for (float ndcY = 0.6f; ndcY >= -0.2f && !tried; ndcY -= 0.2f) {
        for (float ndcX = -0.6f; ndcX <= 0.6f && !tried; ndcX += 0.2f) {
            const glm::vec3 ray = glm::normalize(eye.forward() + eye.right() * (ndcX * tanHalf * kWidth / kHeight) +
                                                 eye.up() * (ndcY * tanHalf));
            engine::RaycastHit wall;
            if (!engine::Physics::Raycast(eye.position(), ray, wall, 60.f, 1u << 0,
                                          engine::QueryTriggerInteraction::Ignore) ||
                wall.distance < 4.f)
                continue;
            label.transform().SetPosition(eye.position() + ray * (wall.distance + 1.f));
            const auto behind = Project(label, *camera);
            if (!behind || behind->box.Area() < 400 ||
                !std::all_of(behind->points.begin(), behind->points.end(),
                             [&](const glm::vec3& p) { return BehindAWall(*camera, p); }))
                continue;
            label.transform().SetPosition(eye.position() + ray * (wall.distance - 1.f));
            const auto before = Project(label, *camera);
            if (!before || std::any_of(before->points.begin(), before->points.end(),
                                       [&](const glm::vec3& p) { return BehindAWall(*camera, p); }))
                continue;
            tried = true;
            EXPECT_GT(PaintedBy(label, before->box).size(), 40u) << label.text << " in front of the wall";
            label.transform().SetPosition(eye.position() + ray * (wall.distance + 1.f));
            EXPECT_LE(PaintedBy(label, behind->box).size(), 4u) << label.text << " shows through the wall";
        }
    }
    EXPECT_TRUE(tried) << "no wall in view to hide a name behind";
}

}  // namespace
