// The settings popup, the name prompt and the home menu's settings and remove-ads buttons, in
// the committed game scene started the game's way (the splash, then the home menu).

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/foundation/PlayerNameText.h"
#include "game/foundation/SoundManager.h"
#include "game/meta/PopupInputName.h"
#include "game/meta/PopupSettings.h"
#include "game/meta/UI_ButtonRemoveAds.h"
#include "game/meta/UI_ButtonSettings.h"
#include "game/popups/SettingMusicSlot.h"
#include "game/popups/SettingSoundSlot.h"
#include "game/save/GameModels.h"
#include "game/save/SoundSwitches.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"
#include "game/sim/LevelSession.h"

namespace {

// The seed is fixed, so each session starts from the same options; only the level can be chosen.
LevelRunOptions Options(const std::string& level = "Level_0_0") {
    LevelRunOptions options;
    options.Level = level;
    options.Seed = 5;
    return options;
}

// The path starts below the canvas. Null means the canvas or the element is missing; an inactive
// element is still found, which is why Shown and Tap ask for activeInHierarchy themselves.
engine::GameObject* Find(std::string_view path) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// A path that leads nowhere counts as hidden, so EXPECT_FALSE(Shown(...)) holds for a missing
// element as well as for an inactive one.
bool Shown(std::string_view path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

// A tap where the player sees `path`: whatever is on top there gets it.
bool Tap(std::string_view path) {
    engine::GameObject* go = Find(path);
    // A missing or inactive element gets no tap at all and gives false.
    if (!go || !go->activeInHierarchy()) return false;
    return engine::UIEventSystem::Current().Tap(*go);
}

// All of these start below the canvas and carry no closing slash; Path puts the slash in when
// joining one with a child's path.
constexpr std::string_view kPrompt = "Popups/PopupInputName/Panel";
constexpr std::string_view kPromptField = "Popups/PopupInputName/Panel/Card/Face/InputName";
constexpr std::string_view kPromptOk = "Popups/PopupInputName/Panel/Card/Face/ButtonConfirm";
constexpr std::string_view kSettings = "Popups/PopupSettings/Panel";
constexpr std::string_view kFace = "Popups/PopupSettings/Panel/Card/Face";
constexpr std::string_view kSettingsButton = "Menu/ButtonSettings";
constexpr std::string_view kRemoveAds = "Menu/RemoveAds/ButtonRemoveAds";

std::string Path(std::string_view a, std::string_view b) {
    return std::string(a) + "/" + std::string(b);
}

// Each test gets its own session, built as a member before SetUp runs. A session that failed to
// start ends the test there, before its body touches the scene.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Ok()) << session.Error(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.Tick();
    }
    // The session runs 60 ticks a second, so 0.5 s is 30 ticks. The added half rounds to the
    // nearest tick, so that a product falling just short of a whole number doesn't lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    // Hands back a reference, so a missing element is recorded as a failure and a shared empty
    // field stands in for it. The test can then run on to its other checks without following a
    // null pointer.
    static engine::InputField& Field(std::string_view path) {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        static engine::InputField none;
        engine::InputField* field = go ? go->GetComponent<engine::InputField>() : nullptr;
        return field ? *field : none;
    }
    // The text element that draws the field's content, as opposed to the string the field holds.
    static engine::Text& Label(std::string_view fieldPath) {
        engine::Text* label = Field(fieldPath).textComponent.Get();
        static engine::Text none;
        EXPECT_NE(label, nullptr);
        return label ? *label : none;
    }
    // The name as stored in the save record (empty when none).
    static std::string StoredName() { return GameModels::GetData().PlayerName.value_or("(none)"); }

    // Answers the first start's name prompt with its proposal; the menu is free again.
    void ConfirmProposal() {
        // Confirms whatever the field holds at that moment, so a test that wants another name sets
        // the field first. A failed ASSERT in a helper like this one ends only the helper, not the
        // test that called it.
        ASSERT_TRUE(Tap(kPromptOk));
        Seconds(1.f);
    }
    // Needs the name prompt answered, since the prompt lies over the menu. The wait comes first
    // because the button ignores taps until its delay has passed, and the half second after the
    // tap lets the popup open.
    void OpenSettings() {
        Seconds(UI_ButtonSettings::TouchDelay + 0.05f);
        ASSERT_TRUE(Tap(kSettingsButton));
        Seconds(0.5f);
        ASSERT_TRUE(Shown(kSettings));
    }

    LevelSession session{Options()};
};

// --- the name prompt ----------------------------------------------------------------------------

TEST_F(SettingsTest, TheNamePromptOpensAtTheFirstFrameUntilANameIsConfirmedOnce) {
    ASSERT_FALSE(PopupInputName::IsSetName());
    EXPECT_TRUE(Shown(kPrompt)) << "a first start asks for a name";
    const std::string proposal = PopupInputName::Instance().CurrentName();
    // The proposal is "Player" and a number from 1000 to 9999. regex_match has to match the whole
    // string, so a fifth digit fails.
    EXPECT_TRUE(std::regex_match(proposal, std::regex("Player[1-9][0-9]{3}"))) << proposal;
    EXPECT_EQ(Field(kPromptField).text, proposal);
    // The prompt is over the menu: the play button under it takes no tap.
    Tap("Menu/ButtonPlay");
    // The tap's result is ignored on purpose; what counts is that the menu is still there two
    // frames later.
    Frames(2);
    EXPECT_TRUE(Shown("Menu")) << "played through the prompt";

    // Reloaded without an answer (a level left, the game restarted): it asks again.
    engine::SceneManager::LoadScene("GameScene");
    Frames(3);
    EXPECT_TRUE(Shown(kPrompt));

    Field(kPromptField).SetText("Zed");
    ConfirmProposal();
    EXPECT_FALSE(Shown(kPrompt));
    EXPECT_EQ(StoredName(), "Zed");
    EXPECT_TRUE(PopupInputName::IsSetName());
    // The answer is kept as a flag of its own beside the name, and the reload below must find it
    // set.
    EXPECT_EQ(engine::Prefs::GetInt(PopupInputName::SetNameKey), 1);

    engine::SceneManager::LoadScene("GameScene");
    Frames(3);
    EXPECT_FALSE(Shown(kPrompt)) << "a confirmed name is not asked for again";
    EXPECT_EQ(StoredName(), "Zed");
}

TEST_F(SettingsTest, ABlankNameConfirmsTheProposalAndNeverBlanksTheStoredName) {
    const std::string proposal = PopupInputName::Instance().CurrentName();
    Field(kPromptField).SetText("");
    ConfirmProposal();
    EXPECT_EQ(StoredName(), proposal);

    OpenSettings();
    // A name of spaces alone counts as blank too. In both cases the stored name has to stay as it
    // was.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        Field(Path(kFace, "Name/InputName")).SetText(blank);
        ASSERT_TRUE(Tap(Path(kFace, "Name/ButtonChangeName")));
        EXPECT_EQ(StoredName(), proposal);
        EXPECT_EQ(Field(Path(kFace, "Name/InputName")).text, proposal) << "the field gets the name back";
    }
}

// Names a player (or a damaged record) might bring: each is kept as typed where a label can show
// it, and every label that shows it draws it as plain text on one line.
TEST_F(SettingsTest, HostileNamesAreStoredCleanAndShownAsPlainText) {
    const std::string longName(10000, 'W');
    struct Case {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // Markup is kept as typed, and a name that is too long is cut to MaxLength. In the invalid
    // case each byte that belongs to no complete character is stored as the replacement character
    // U+FFFD: two before the bracket and two for the cut-off sequence at the end. Control
    // characters are dropped without a replacement. The "D" there is a literal of its own because
    // a hex escape takes in every hex digit that follows it, and D is one.
    const Case cases[] = {
        {"markup", "<b><color=red>Bo</b>", "<b><color=red>Bo</b>"},
        {"10,000 characters", longName, std::string(PlayerNameText::MaxLength, 'W')},
        {"right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
        {"invalid UTF-8", "A\xFF\xC3(B\xE2\x82", "A\xEF\xBF\xBD\xEF\xBF\xBD(B\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"control characters",
         "A\nB\tC\x07\x7F\xC2\x85"
         "D",
         "ABCD"},
    };
    ConfirmProposal();
    OpenSettings();
    // This reference outlives the hiding and reopening in the loop because the scene is not loaded
    // again there.
    engine::InputField& field = Field(Path(kFace, "Name/InputName"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a paste would bring it (typing drops control characters on its own).
        field.SetText(c.typed);
        ASSERT_TRUE(Tap(Path(kFace, "Name/ButtonChangeName")));
        EXPECT_EQ(StoredName(), c.stored);
        EXPECT_EQ(field.text, c.stored);

        // Stored: the record read back holds the same name.
        ZorvSave::LoadZorvConfig();
        EXPECT_EQ(StoredName(), c.stored);

        // Shown again as the popup opens: plain, one line, as stored.
        PopupSettings::Instance().Hide();
        Seconds(1.f);
        OpenSettings();
        const engine::Text& label = Label(Path(kFace, "Name/InputName"));
        // With rich text off the tags are drawn as characters, and with wrap off the name stays on
        // one line.
        EXPECT_FALSE(label.richText);
        EXPECT_FALSE(label.wrap);
        EXPECT_EQ(label.PlainText(), c.stored);
        EXPECT_LE(PlayerNameText::Length(label.PlainText()), PlayerNameText::MaxLength);
    }
}

TEST_F(SettingsTest, TheNamePromptTakesHostileNamesTheSameWay) {
    // Pasted: the field cuts it to its limit first, the control character counted.
    Field(kPromptField).SetText(std::string("<size=300>\x01") + std::string(5000, 'x'));
    ConfirmProposal();
    // "<size=300>" is 10 characters and the control character is the 11th, so the cut leaves room
    // for MaxLength - 11 of the x's. The control character is dropped after the cut, which makes
    // the stored name one shorter than the limit.
    EXPECT_EQ(StoredName(), "<size=300>" + std::string(PlayerNameText::MaxLength - 11, 'x'));
    EXPECT_FALSE(Label(kPromptField).richText);
}

// --- the settings popup -------------------------------------------------------------------------

TEST_F(SettingsTest, TheSettingsButtonAnswersFromADelayAfterItsFirstFrame) {
    // The name is confirmed before the reload, or the prompt would open again over the button.
    ConfirmProposal();
    engine::SceneManager::LoadScene("GameScene");
    Frames(2);
    UI_ButtonSettings* button = engine::FindObjectOfType<UI_ButtonSettings>();
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->IsCanTouch());
    // The tap itself must reach the button, so that nothing opening shows the button refusing it
    // and not something covering it.
    ASSERT_TRUE(Tap(kSettingsButton));
    Frames(20);
    EXPECT_FALSE(Shown(kSettings)) << "a tap in the first 0.3 s opens nothing";

    // Waits the whole delay again on top of the frames already run, so the button is certainly
    // past it.
    Seconds(UI_ButtonSettings::TouchDelay);
    EXPECT_TRUE(button->IsCanTouch());
    ASSERT_TRUE(Tap(kSettingsButton));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(kSettings));
}

TEST_F(SettingsTest, TheSettingsHideTheHomeMenuButtonsAndCloseBackToThem) {
    ConfirmProposal();
    OpenSettings();
    for (const char* path : {"Menu/ButtonPlay", "Menu/ButtonSettings", "Menu/RemoveAds"})
        EXPECT_FALSE(Shown(path)) << path;
    EXPECT_EQ(Field(Path(kFace, "Name/InputName")).text, StoredName());

    ASSERT_TRUE(Tap(Path(kFace, "ButtonClose")));
    Seconds(1.f);
    EXPECT_FALSE(Shown(kSettings));
    EXPECT_TRUE(Shown("Menu/ButtonPlay"));
    EXPECT_TRUE(Shown("Menu/ButtonSettings"));
    // The button is switched off itself, below its parent Menu/RemoveAds. Showing the parent again
    // must leave that as it is.
    EXPECT_FALSE(Shown(kRemoveAds)) << "the menu's coming back does not bring back a hidden button";
}

TEST_F(SettingsTest, TheSwitchRowsShowTheStoredSwitchesAndStoreWhatIsTapped) {
    ConfirmProposal();
    SettingMusicSlot& music = *Find(Path(kFace, "Music/Switch"))->GetComponent<SettingMusicSlot>();
    SettingSoundSlot& sound = *Find(Path(kFace, "Sound/Switch"))->GetComponent<SettingSoundSlot>();
    // Takes either kind of slot, and gives a readable word when a slot has no icon, so the
    // comparison fails without following a null pointer.
    const auto icon = [](auto& slot) { return slot.Icon ? slot.Icon->sprite.name : std::string("(no icon)"); };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "stored on" : "stored off");
        // Stored beforehand, as a setting from an earlier run.
        engine::Prefs::SetInt(Pellan::SoundManager::MUSIC_KEY, on ? 1 : 0);
        // Both switches are written before the popup opens, so the icons checked next have to come
        // from the stored values. Each round writes its own values and doesn't rely on the taps of
        // the round before.
        engine::Prefs::SetInt(Pellan::SoundManager::SOUND_KEY, on ? 1 : 0);
        OpenSettings();
        EXPECT_EQ(icon(music), on ? music.SpriteOn.name : music.SpriteOff.name);
        EXPECT_EQ(icon(sound), on ? sound.SpriteOn.name : sound.SpriteOff.name);

        ASSERT_TRUE(Tap(Path(kFace, "Music/Switch")));
        ASSERT_TRUE(Tap(Path(kFace, "Sound/Switch")));
        // One tap turns each switch over: stored off, it must now be on, and the icon has to
        // follow.
        EXPECT_EQ(SoundSwitches::IsMusicOn(), !on);
        EXPECT_EQ(SoundSwitches::IsSoundOn(), !on);
        EXPECT_EQ(icon(music), on ? music.SpriteOff.name : music.SpriteOn.name);
        EXPECT_EQ(icon(sound), on ? sound.SpriteOff.name : sound.SpriteOn.name);
        PopupSettings::Instance().Hide();
        Seconds(1.f);
    }
}

// --- the remove-ads button ----------------------------------------------------------------------

TEST(RemoveAdsButtonTest, ShowsFromZoneZerosThirdLevelWhileAdvertisementsAreNotRemoved) {
    // The level is zone 0's LevelId, counted from 0, so 2 is the third level.
    struct Case {
        int level;
        bool removed;
        bool shown;
    };
    LevelSession session{Options()};
    ASSERT_TRUE(session.Ok()) << session.Error();
    EXPECT_FALSE(Shown(kRemoveAds)) << "hidden at its first frame on a first start";
    PopupInputName::Instance().OnClickConfirm();
    for (int i = 0; i < 60; ++i) session.Tick();

    UI_ButtonRemoveAds* button = Find(kRemoveAds)->GetComponent<UI_ButtonRemoveAds>();
    ASSERT_NE(button, nullptr);
    // Level 2 comes up both with and without the removal, so the last case can be hidden only by
    // the removal and not by the level.
    for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true}, Case{7, false, true},
                         Case{2, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.removed ? ", removed" : ""));
        ZoneModels::GetOwner(0)->LevelId = c.level;
        ZorvSave::ZorvConfig().IsRemoveAds = c.removed;
        // Switched on before each check, so a hidden button is the work of Check and not left over
        // from the case before.
        button->gameObject().SetActive(true);
        button->Check();
        EXPECT_EQ(Shown(kRemoveAds), c.shown);
        if (!c.shown) continue;
        // A tap buys nothing: there is no store to buy the removal from.
        ASSERT_TRUE(Tap(kRemoveAds));
        session.Tick();
        EXPECT_FALSE(ZorvSave::ZorvConfig().IsRemoveAds);
        EXPECT_TRUE(Shown(kRemoveAds));
    }
}

}  // namespace
