/*
 * Opens the committed menu scene on a headless engine and checks its music, its home button, the
 * hiding of its interface and the refreshing of its map slots. The fixture starts from a fresh
 * save and cleared caches, then registers a game scene that only counts its loads. Tests change
 * settings before Open, which loads the scene and runs one frame, and afterwards work through the
 * menu's single instance.
 */
#include "game/meta/MenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/ui/Button.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/SoundManager.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A map slot as the menu sees it: it counts its initialisations.
class CountingSlot : public Pellan::MonoBase, public MenuScene::Slot {
public:
    // Only counts, so a test can tell a slot that was skipped from one initialised twice.
    void Init() override { ++inits; }
    int inits = 0;
};

// The committed "MenuScene" document; the game scene it goes back to only counts its loads.
class MenuSceneTest : public ::testing::Test {
protected:
    // The content root and the engine are members, so both exist before this body runs. Clips and
    // scene documents are cleared so that nothing cached by an earlier test is used.
    MenuSceneTest() {
        zorv::test::FreshSave(1);
        ZorvSave::Init();  // music and effects on, as on a first start
        engine::AudioClips::Clear();
        engine::SceneDocuments::ClearCache();
        engine::SceneDocuments::InstallSceneSource(engine);
        engine.RegisterScene("GameScene", [this] { ++gameSceneLoads; });
    }
    // Runs before the members are destroyed, so the clips are dropped while the engine is still
    // there.
    ~MenuSceneTest() override { engine::AudioClips::Clear(); }

    // Loading only takes effect with a tick, so one frame runs before the scene's name is checked.
    void Open() {
        engine.LoadScene("MenuScene");
        engine.Tick(kFrame);
        ASSERT_EQ(engine.ActiveSceneName(), "MenuScene");
    }
    // The clips the pooled effect sources are playing.
    static std::vector<std::string> EffectsPlaying() {
        std::vector<std::string> out;
        for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
            if (s->gameObject().name().rfind("sound_pool", 0) == 0 && s->isPlaying()) out.push_back(s->clip.name);
        return out;
    }

    // Declared before the engine on purpose: members are built in this order and destroyed in
    // reverse, so the content root outlasts the engine.
    zorv::test::ContentRoot content;
    zorv::test::HeadlessEngine engine;
    int gameSceneLoads = 0;
};

TEST_F(MenuSceneTest, TheMenuMusicPlaysFromTheFirstFrameWhileMusicIsOn) {
    // Both rounds use the same engine, so the second also shows that reloading the scene does not
    // carry over the music of the first.
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        if (musicOn) {
            Pellan::SoundManager::MusicOn();
        } else {
            // Writes the stored setting directly, so the scene has to find it when it loads.
            engine::Prefs::SetInt(Pellan::SoundManager::MUSIC_KEY, 0);
        }
        Open();
        Pellan::SoundManager* sound = Pellan::SoundManager::Instance();
        ASSERT_NE(sound, nullptr) << "the scene holds its sound manager";
        EXPECT_EQ(sound->IsMusicPlay("mfx_home"), musicOn);
        EXPECT_EQ(sound->musicList.size(), musicOn ? 1u : 0u);
    }
}

TEST_F(MenuSceneTest, TheHomeButtonClicksAndGoesBackToTheGameScene) {
    Open();
    engine::GameObject* home = engine::GameObject::Find("ButtonHome");
    ASSERT_NE(home, nullptr);
    home->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(EffectsPlaying(), std::vector<std::string>{"sfx_button_low"});
    // The click only asks for the scene; the count is read after the next frame.
    engine.Tick(kFrame);
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(MenuSceneTest, ItsInterfaceHidesWhileAPopupIsOpen) {
    Open();
    MenuScene& menu = MenuScene::Instance();
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(menu.PopupShowHideList.empty());
    menu.VisibleUiWhenPopupShow(false);
    for (const auto& object : menu.PopupShowHideList) EXPECT_FALSE(object->activeSelf()) << object->name();
    EXPECT_TRUE(engine::GameObject::Find("Title") != nullptr) << "the title stays";
    menu.VisibleUiWhenPopupShow(true);
    for (const auto& object : menu.PopupShowHideList) EXPECT_TRUE(object->activeSelf()) << object->name();
}

TEST_F(MenuSceneTest, RefreshingTheMapsInitialisesEverySlotOnce) {
    Open();
    MenuScene& menu = MenuScene::Instance();
    // The refresh must cope with an empty list before any slot is added.
    menu.MapSlots.clear();
    menu.RefreshMap();  // nothing to do, nothing goes wrong

    std::vector<engine::Ref<CountingSlot>> slots;
    for (const char* name : {"Map_0", "Map_1"}) {
        engine::GameObject& go = engine::GameObject::Create(name);
        // The button is added ahead of the slot, so the refresh has to pick out the right
        // component and not just the first one.
        go.AddComponent<engine::Button>();  // not a slot: left alone
        slots.emplace_back(&go.AddComponent<CountingSlot>());
        menu.MapSlots.emplace_back(go);
    }
    engine::GameObject& gone = engine::GameObject::Create("Map_gone");
    menu.MapSlots.emplace_back(gone);
    // Leaves an entry in the list whose object no longer exists, once the frame below has run; the
    // refresh has to pass over it.
    engine::Destroy(gone);
    engine.Tick(kFrame);

    menu.RefreshMap();
    // Exactly one: the earlier refresh ran before these slots existed, and neither the frame nor
    // the destroyed entry may add a call.
    for (const auto& slot : slots) EXPECT_EQ(slot->inits, 1);
}

}  // namespace
