// The settings popup and the name prompt as a player sees them: the desktop game drawn offscreen
// on a wide and on a tall phone screen, opened and closed with the pointer. Set
// ZORV_SCREENSHOT_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "game/foundation/PlayerNameText.h"
#include "game/meta/PopupInputName.h"
#include "game/meta/PopupSettings.h"
#include "game/save/GameModels.h"
#include "tests/support/OffscreenGameTest.h"

namespace {

// Density-independent pixels of a phone laid out 1080 canvas units across.
constexpr float kUnitsPerDp = 2.625f;
// The shortest side a finger needs: 48 times 2.625 is 126 canvas units, which ExpectUsable turns
// into screen pixels with the canvas scale.
constexpr float kButtonDp = 48.f;

// One phone shape the tests run on. The name ends both the test's name and the picture's file
// name, so keep it to letters and digits, as gtest demands of test names.
struct ScreenSize {
    const char* name;
    int width, height;
};

struct PixelRect {
    float x0, y0, x1, y1;
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: a button
    // may end exactly where the banner begins.
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Here a shared edge is allowed, so a panel that fills the screen exactly still counts as
    // inside it.
    bool Inside(const PixelRect& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

PixelRect RectOf(const engine::GameObject& go) {
    const auto rect = engine::UILayout::ScreenRect(go);
    // An object without a screen rectangle gives an empty one at the origin. A button then fails
    // the size check in ExpectUsable, as its shorter side is 0.
    if (!rect) return {0, 0, 0, 0};
    return {rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
}

// Casts a ray at the centre of `go` and climbs from whatever it hits towards the root. A hit on a
// child, such as a button's own label, counts as reaching the button; a hit on something outside
// `go`, or on nothing, does not.
bool Reaches(const engine::GameObject& go) {
    const engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(engine::FakeInput::CenterOf(go));
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &go) return true;
    return false;
}

engine::GameObject& At(std::string_view path) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    if (!t) {
        ADD_FAILURE() << "no " << path;
        return engine::GameObject::Create("(missing)");
    }
    return t->gameObject();
}

constexpr std::string_view kSettingsButton = "Menu/ButtonSettings";
constexpr std::string_view kSettingsField = "Popups/PopupSettings/Panel/Card/Face/Name/InputName";
constexpr std::string_view kPromptField = "Popups/PopupInputName/Panel/Card/Face/InputName";

class SettingsScreen : public zorv::test::OffscreenGameTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SettingsScreen() : OffscreenGameTest(GetParam().width, GetParam().height) {}

    void StartOnTheHomeMenu() {
        StartApp(false);
        // ASSERT_ macros return from the function they stand in, which is why this helper has to
        // be void.
        ASSERT_TRUE(StepUntil([&] { return _app->HomeMenuShown(); }, kStartUpFrames));
        _app->StepFrames(30);
    }
    // A mouse click at the centre of `go`, as the player makes it.
    void Click(const engine::GameObject& go) {
        engine::InputSystem& input = engine::InputSystem::Current();
        // The pointer is moved first so that the press lands on `go`. Press and release are each
        // followed by a frame, so the game meets them in two separate frames.
        input.MouseMove(engine::FakeInput::CenterOf(go), {0.f, 0.f});
        input.MouseButtonDown(engine::MouseButton::Left);
        _app->StepFrames(1);
        input.MouseButtonUp(engine::MouseButton::Left);
        _app->StepFrames(1);
    }
    void Picture(const std::string& name) {
        engine::Renderer& renderer = _app->host().renderer();
        // The frame is drawn even when no directory is set; just the saving depends on the
        // variable. "settings" on the wide screen becomes settings-Wide.png.
        renderer.Draw();
        if (const char* dir = std::getenv("ZORV_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / (name + "-" + GetParam().name + ".png")));
        }
    }
    // Every button of `root` on screen, large enough for a finger, clear of the banner and not
    // covered; every label on screen and readable.
    void ExpectUsable(const engine::GameObject& root, int buttonsAtLeast) {
        const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(root);
        ASSERT_NE(canvas, nullptr);
        // `scale` is screen pixels per canvas unit, `dp` screen pixels per density-independent
        // pixel. With a scale of 2/3, dp is 1.75 and a button needs 48 * 1.75 = 84 pixels.
        const float scale = canvas->ScaleFactor(), dp = kUnitsPerDp * scale;
        const float w = float(_width), h = float(_height);
        // The banner is 320 by 50 dp, centred at the bottom and cut to the screen's width. On a
        // 720 by 1280 screen with dp at 1.75 it covers x 80 to 640 and y 1192.5 to 1280.
        const float bannerW = std::min(320.f * dp, w);
        const PixelRect banner{(w - bannerW) / 2, h - 50.f * dp, (w + bannerW) / 2, h};
        const PixelRect screen{0, 0, w, h};
        int shown = 0;
        for (const engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            const engine::GameObject& go = button->gameObject();
            // Hidden buttons are neither judged nor counted, so `buttonsAtLeast` means buttons the
            // player can see.
            if (!go.activeInHierarchy()) continue;
            ++shown;
            const PixelRect r = RectOf(go);
            EXPECT_TRUE(r.Inside(screen)) << go.name() << " runs off the screen";
            // The shorter side decides, so a wide but flat button fails. The one percent of slack
            // absorbs rounding in the layout.
            EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), kButtonDp * dp * 0.99f) << go.name() << " is too small";
            EXPECT_FALSE(r.Overlaps(banner)) << go.name() << " lies under the banner";
            EXPECT_TRUE(Reaches(go)) << go.name() << " is covered";
        }
        // Without a lower bound, a popup that shows no buttons would pass the loop above untested.
        EXPECT_GE(shown, buttonsAtLeast);
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (!text->gameObject().activeInHierarchy()) continue;
            EXPECT_TRUE(RectOf(text->gameObject()).Inside(screen)) << "\"" << text->text << "\" runs off the screen";
            // A best-fit label may shrink as far as its minimum size, so that size is judged, not
            // the one it has now. With a scale of 2/3, a font size of 27 just reaches the 18
            // pixels.
            EXPECT_GE(float(text->bestFit ? text->minFontSize : text->fontSize) * scale, 18.f)
                << "\"" << text->text << "\" is too small to read";
        }
    }
    // Where the field's label paints: the frames drawn with it and without it differ only
    // inside the field.
    void ExpectNameStaysInItsField(std::string_view fieldPath) {
        engine::GameObject& field = At(fieldPath);
        engine::Text* label = field.GetComponent<engine::InputField>()->textComponent.Get();
        ASSERT_NE(label, nullptr);
        engine::Renderer& renderer = _app->host().renderer();
        // No frame is stepped between the two draws, so the label's switch is the one thing this
        // helper changes between the pictures.
        renderer.Draw();
        const engine::RgbaImage with = renderer.ReadPixels();
        label->SetEnabled(false);
        renderer.Draw();
        const engine::RgbaImage without = renderer.ReadPixels();
        // The label is switched back on before the comparison, so later clicks and pictures see
        // the field as it was.
        label->SetEnabled(true);
        const PixelRect box = RectOf(field);
        int inside = 0, outside = 0;
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                const auto p = with.At(x, y), q = without.At(x, y);
                // The three colour differences are added up and alpha is left out. A pixel that
                // differs by 16 in each channel sums to 48 and is ignored; 17 in each gives 51 and
                // counts as painted.
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= 48) continue;
                // The field is widened by one pixel on each side, so a smoothed glyph edge on its
                // border is not taken for text outside.
                const bool in =
                    float(x) >= box.x0 - 1 && float(x) < box.x1 + 1 && float(y) >= box.y0 - 1 && float(y) < box.y1 + 1;
                ++(in ? inside : outside);
            }
        }
        // Guards the check below: a label that paints nothing would also have no pixels outside.
        EXPECT_GT(inside, 50) << "the name is drawn";
        EXPECT_EQ(outside, 0) << "the name paints outside its field";
    }
};

TEST_P(SettingsScreen, TheSettingsButtonOpensTheSettingsAndCloseGoesBackToTheMenu) {
    StartOnTheHomeMenu();
    // The reference is kept to the end of the test, where the same button must answer again after
    // the popup has closed.
    engine::GameObject& button = At(kSettingsButton);
    ASSERT_TRUE(button.activeInHierarchy());
    ExpectUsable(At("Menu"), 2);
    Picture("home-menu");

    Click(button);
    _app->StepFrames(40);
    engine::GameObject& popup = *engine::GameObject::Find("PopupSettings");
    ASSERT_TRUE(PopupSettings::Instance().PopupBase->IsShow);
    // Has to be read before the loop below overwrites the field.
    EXPECT_EQ(At(kSettingsField).GetComponent<engine::InputField>()->text, "Tester");
    ExpectUsable(popup, 4);  // the two switches, save, close
    Picture("settings");

    // The longest name of the widest letters, and markup, stay one plain line in the field.
    for (const std::string name : {std::string(PlayerNameText::MaxLength, 'W'), std::string("<size=200>BIG</size>")}) {
        // Adds the name under test to failure messages, including those raised inside
        // ExpectNameStaysInItsField.
        SCOPED_TRACE(name);
        At(kSettingsField).GetComponent<engine::InputField>()->SetText(name);
        Click(At("Popups/PopupSettings/Panel/Card/Face/Name/ButtonChangeName"));
        // The name must be stored letter for letter, with its markup neither stripped nor escaped.
        // The second round works in the same popup, so saving has to leave it open.
        EXPECT_EQ(GameModels::GetData().PlayerName.value_or(""), name);
        ExpectNameStaysInItsField(kSettingsField);
    }

    Click(At("Popups/PopupSettings/Panel/Card/Face/ButtonClose"));
    _app->StepFrames(40);
    EXPECT_FALSE(PopupSettings::Instance().PopupBase->IsShow);
    EXPECT_TRUE(_app->HomeMenuShown());
    EXPECT_NE(_app->TouchToPlayButton(), nullptr) << "the menu answers again";
    // Being active is not enough: a panel left over the menu would still catch the pointer, and
    // the ray would show it.
    EXPECT_TRUE(Reaches(button));
}

TEST_P(SettingsScreen, TheNamePromptOfAFirstStartTakesATypedNameAndEnter) {
    _playerName.clear();  // nobody answers it for the player
    StartOnTheHomeMenu();
    ASSERT_TRUE(_app->NamePromptShown());
    EXPECT_EQ(_app->TouchToPlayButton(), nullptr) << "the prompt is over the menu";
    engine::GameObject& popup = *engine::GameObject::Find("PopupInputName");
    ExpectUsable(popup, 1);
    Picture("name-prompt");

    // Click into the field, rub the proposal out, type, Enter.
    engine::GameObject& field = At(kPromptField);
    Click(field);
    engine::UIEventSystem& events = engine::UIEventSystem::Current();
    // The key events below name no target, so the click must have selected the field before
    // anything is typed.
    ASSERT_EQ(events.selected(), &field);
    // The proposal is "Player" and four digits, ten characters, as the autopilot test below
    // checks. Twelve strokes empty the field, and the last two meet an empty one.
    for (int i = 0; i < 12; ++i) events.Backspace();
    events.TextInput("Ana <i>");
    _app->StepFrames(1);
    ExpectNameStaysInItsField(kPromptField);
    // Return is held down while the submit is handled and released a frame later, as with a real
    // key stroke.
    engine::InputSystem::Current().KeyDown(engine::KeyCode::Return);
    events.Submit();
    _app->StepFrames(1);
    engine::InputSystem::Current().KeyUp(engine::KeyCode::Return);
    _app->StepFrames(40);
    EXPECT_FALSE(_app->NamePromptShown());
    // An exact match also proves that nothing of the proposal was left in front of the typed text.
    EXPECT_EQ(GameModels::GetData().PlayerName.value_or(""), "Ana <i>");
    EXPECT_TRUE(PopupInputName::IsSetName());
    EXPECT_NE(_app->TouchToPlayButton(), nullptr) << "the menu is free again";
}

// Needs a fixture of its own because it runs at one size: it looks at the game's state and
// measures no layout.
class AutopilotNamePrompt : public zorv::test::OffscreenGameTest {
protected:
    AutopilotNamePrompt() : OffscreenGameTest(640, 360) {}
};

TEST_F(AutopilotNamePrompt, TheAutopilotAnswersThePromptWithItsProposalAndPlays) {
    // Must come before StartApp, like in the test above, so that the game starts without a name
    // and has to ask.
    _playerName.clear();
    StartApp(true);
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find("PopupInputName") != nullptr; }, kStartUpFrames));
    // Both must hold in the same frame, within 240 frames: the menu has gone and a name is set.
    // The menu alone could be missing for another reason.
    ASSERT_TRUE(StepUntil([&] { return !_app->HomeMenuShown() && PopupInputName::IsSetName(); }, 4 * 60))
        << "the prompt is answered and play begins";
    // regex_match has to cover the whole string: "Player0042" passes, "Player42" and "Player00421"
    // do not. A missing name becomes an empty string and fails too.
    EXPECT_TRUE(std::regex_match(GameModels::GetData().PlayerName.value_or(""), std::regex("Player[0-9]{4}")));
}

// Runs both SettingsScreen tests on both shapes, four runs in all, with "Wide" or "Tall" at the
// end of their names.
INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreen,
                         ::testing::Values(ScreenSize{"Wide", 1280, 720}, ScreenSize{"Tall", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
