/*
 * Drives SoundManager and the shortcuts built on it with registered clips of known length,
 * stepping frames to see when sources start, stop and go back to the pool. Effects play on sources
 * spawned from a sound pool and return there after the clip; music plays on child sources that the
 * manager keeps in musicList and reuses by name. Both obey switches held in the settings store,
 * which the fixture replaces with an empty one, so a test has to switch sound or music on before
 * it can hear anything. The game's own music runs on a separate source through QK_SoundGamePlay.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/QK_ButtonSound.h"
#include "game/foundation/QK_SoundGamePlay.h"
#include "game/foundation/QK_SoundUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"

namespace {

using Pellan::SoundManager;

constexpr float kFrame = 1.f / 60.f;
// The tests compare whole log lines, this prefix followed by the clip name, so the text has to
// match the manager's notice to the character.
const char* const kSoundOff = "[SoundManager.class] - Is Sound Off : ";
const char* const kMusicOff = "[SoundManager.class] - Is Music Off : ";

// Serves both as the clips to register and as the manager's sounds, in this order; sfx_win must
// stay first because a test expects it at sounds[0].
const std::vector<std::string> kEffects = {
    "sfx_win",         "sfx_tick",        "sfx_foot_step",  "sfx_reward_show", "sfx_lose",      "sfx_timeup",
    "sfx_claim_item",  "sfx_put_item",    "sfx_death",      "sfx_baby_cry",    "sfx_door_open", "sfx_hohoho",
    "sfx_glass_break", "sfx_dad_crazy",   "sfx_baby_smile", "sfx_throw",       "sfx_open",      "sfx_close",
    "sfx_button_low",  "sfx_button_high", "sfx_purchase"};

// Gives each test an empty settings store, fresh clips, one sound pool and one manager. The engine
// is declared first, so it is built before the objects made in the constructor and destroyed after
// the other members.
struct SoundManagerTest : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    SoundManager* manager = nullptr;

    SoundManagerTest() {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::Haptics::ResetCount();
        engine::AudioClips::Clear();
        // logical clips: lengths the tests can count on, whatever files the content holds
        for (const std::string& name : kEffects) engine::AudioClips::Register(name, 0.5f);
        // Registered again to replace the 0.5 s from the loop; the pooling test counts its frames
        // against 2 s.
        engine::AudioClips::Register("sfx_win", 2.f);
        engine::AudioClips::Register("mfx_home", 3.f);
        engine::AudioClips::Register("mfx_gameplay", 3.f);
        MakeSoundPool();
        manager = &MakeManager("SoundManager");
    }
    ~SoundManagerTest() override { engine::AudioClips::Clear(); }

    static void MakeSoundPool() {
        // Lives until the function returns, so the pool has its name and its template before the
        // batch ends.
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(Pellan::PoolUtils::POOL_SOUND_KEY);
        auto& pool = go.AddComponent<engine::Pool>();
        pool.poolName = Pellan::PoolUtils::POOL_SOUND_KEY;
        auto& prefab = engine::GameObject::Create(SoundManager::SOUND_POOL_TEMPLATE);
        // The template is only a pattern to spawn from, so it is inactive and its source does not
        // play on awake.
        prefab.SetActive(false);
        prefab.AddComponent<engine::AudioSource>().playOnAwake = false;
        prefab.transform().SetParent(&go.transform(), false);
        pool.templates.push_back({engine::Ref<engine::GameObject>(prefab), 0});
    }

    // Gives a manager the full music and effect lists, since it plays only clips it can find there
    // by name. It is also used to make a second manager after the first is destroyed.
    static SoundManager& MakeManager(const std::string& name) {
        auto& m = engine::GameObject::Create(name).AddComponent<SoundManager>();
        m.musics = {engine::AudioClip("mfx_home"), engine::AudioClip("mfx_gameplay")};
        for (const std::string& effect : kEffects) m.sounds.emplace_back(effect);
        return m;
    }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    static engine::Pool& SoundPool() { return engine::PoolManager::Get(Pellan::PoolUtils::POOL_SOUND_KEY); }
    static int Spawned() { return SoundPool().SpawnedCount(SoundManager::SOUND_POOL_TEMPLATE); }
    // the pooled effect sources that are out right now
    static std::vector<engine::AudioSource*> OutSources() {
        std::vector<engine::AudioSource*> out;
        // Looks at the sources in the scene and keeps those the pool has spawned, which leaves out
        // the manager's music sources.
        for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
            if (SoundPool().IsSpawned(s->transform())) out.push_back(s);
        return out;
    }
    // Finds a music source through the name of its object, which is the clip name; gives null when
    // that music has not been played yet.
    engine::AudioSource* Music(const std::string& name) const {
        for (const auto& ref : manager->musicList)
            if (ref && ref->gameObject().name() == name) return ref.Get();
        return nullptr;
    }
};

TEST_F(SoundManagerTest, SwitchesAreOnOnlyWhenStoredAsExactlyOne) {
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_FALSE(SoundManager::IsVibrationOn()) << "nothing stored: all off";

    struct Switch {
        const char* key;
        bool (*isOn)();
    };
    for (const Switch s : {Switch{"music", SoundManager::IsMusicOn}, Switch{"sound", SoundManager::IsSoundOn},
                           Switch{"vibration", SoundManager::IsVibrationOn}}) {
        // Any value but 1 counts as off, including 2 and -1, so the switch is not a plain test for
        // nonzero.
        for (const int stored : {1, 0, 2, -1}) {
            SCOPED_TRACE(testing::Message() << s.key << " = " << stored);
            engine::Prefs::SetInt(s.key, stored);
            EXPECT_EQ(s.isOn(), stored == 1);
        }
    }

    struct Op {
        std::function<void()> call;
        const char* key;
        int stored;
    };
    // MusicOff needs a manager because it also stops the music that is playing; the other switches
    // are static.
    for (const Op& op :
         {Op{SoundManager::MusicOn, "music", 1}, Op{[this] { manager->MusicOff(); }, "music", 0},
          Op{SoundManager::SoundOn, "sound", 1}, Op{SoundManager::SoundOff, "sound", 0},
          Op{SoundManager::VibrationOn, "vibration", 1}, Op{SoundManager::VibrationOff, "vibration", 0}}) {
        SCOPED_TRACE(op.key);
        // With the key gone, an operation that stored nothing would read back as the default -7
        // and could not pass for a stored 0.
        engine::Prefs::DeleteKey(op.key);
        op.call();
        EXPECT_EQ(engine::Prefs::GetInt(op.key, -7), op.stored);
    }
}

TEST_F(SoundManagerTest, AnEffectsPooledSourceGoesBackShortlyAfterItsClipEnds) {
    SoundManager::SoundOn();
    manager->PlaySound("sfx_win", 0.4f);  // 2 s
    ASSERT_EQ(Spawned(), 1);
    engine::AudioSource* source = OutSources().at(0);
    EXPECT_EQ(source->clip.name, "sfx_win");
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->transform().position(), glm::vec3(0.f));

    // The source is due back at 2 s of clip plus 0.15 s, that is 2.15 s. The three steps land
    // after the clip's end, just before that time and just after it.
    Frames(122);  // 2.033 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Spawned(), 1) << "kept out until 0.15 s after the clip";
    Frames(5);  // 2.117 s
    EXPECT_EQ(Spawned(), 1);
    Frames(3);  // 2.167 s
    EXPECT_EQ(Spawned(), 0);

    // a delayed effect on the same pooled source keeps the volume it was last given
    manager->PlaySoundDelay("sfx_win", 1.f);
    ASSERT_EQ(OutSources(), std::vector<engine::AudioSource*>{source}) << "the returned source is reused";
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    Frames(57);  // 0.95 s
    EXPECT_NEAR(source->time(), 0.f, 1e-4f) << "not started yet";
    Frames(129);  // 3.1 s
    EXPECT_EQ(Spawned(), 1);
    Frames(6);  // 3.2 s
    EXPECT_EQ(Spawned(), 0);

    manager->PlaySoundAtPosition("sfx_tick", glm::vec3(3.f, 0.f, -2.f), 0.25f);
    source = OutSources().at(0);
    EXPECT_EQ(source->clip.name, "sfx_tick");
    EXPECT_EQ(source->transform().position(), glm::vec3(3.f, 0.f, -2.f));
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndReportOnlyWithDebugLevel) {
    // Nothing is stored in the fresh settings, so sound is off without calling SoundOff.
    manager->PlaySound("sfx_win");
    manager->PlaySoundDelay("sfx_win", 1.f);
    manager->PlaySoundAtPosition("sfx_win", glm::vec3(1.f), 1.f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Spawned(), 0);

    manager->debugLevel = true;
    manager->PlaySound("sfx_win");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{kSoundOff + std::string("sfx_win")}) << "exactly one notice";
    log.Clear();
    manager->PlaySoundDelay("sfx_tick", 1.f);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{kSoundOff + std::string("sfx_tick")});
    log.Clear();
    manager->PlaySoundAtPosition("sfx_win", glm::vec3(1.f), 1.f);
    EXPECT_TRUE(log.Lines().empty()) << "the positioned effect never reports";
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SoundManagerTest, AnUnknownEffectPlaysNothingAndSaysNothing) {
    SoundManager::SoundOn();
    // Notices are switched on so that the empty log at the end shows an unknown name is not
    // reported even then.
    manager->debugLevel = true;
    EXPECT_EQ(manager->GetAudioClipByName("SFX_WIN"), nullptr) << "names match exactly";
    // The result points at the manager's own list element and not at a copy, so changing sounds
    // can leave it dangling.
    EXPECT_EQ(manager->GetAudioClipByName("sfx_win"), &manager->sounds[0]);
    manager->PlaySound("sfx_missing");
    manager->PlaySoundDelay("sfx_missing", 1.f);
    manager->PlaySoundAtPosition("sfx_missing", glm::vec3(0.f), 1.f);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundManagerTest, AMusicPlaysOnceOnAChildSourceFoundAgainByName) {
    SoundManager::MusicOn();
    manager->volumeMusic = 0.6f;
    manager->PlayMusic("mfx_home");
    // Repeating a music that is already playing neither restarts it nor adds a second source.
    manager->PlayMusic("mfx_home");
    ASSERT_EQ(manager->musicList.size(), 1u);
    engine::AudioSource* home = Music("mfx_home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->transform().parent(), &manager->transform());
    EXPECT_TRUE(home->isPlaying());
    EXPECT_TRUE(home->loop);
    EXPECT_FLOAT_EQ(home->volume, 0.6f);
    EXPECT_EQ(home->PlayCount(), 1) << "the second call changed nothing";
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    // 240 frames are 4 s, one second past the end of the clip.
    Frames(240);
    EXPECT_TRUE(home->isPlaying()) << "music loops past its 3 s";

    // The 0.3 is ignored because this call creates the source; the given volume counts only when a
    // source is reused, as with mfx_home further down.
    manager->PlayMusic("mfx_gameplay", 0.3f);
    engine::AudioSource* gameplay = Music("mfx_gameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_FLOAT_EQ(gameplay->volume, 0.6f) << "a new music source takes volumeMusic";
    EXPECT_FALSE(home->isPlaying()) << "one music at a time";
    EXPECT_EQ(manager->musicList.size(), 2u) << "the stopped source stays";

    manager->PlayMusic("mfx_home", 0.2f);
    EXPECT_EQ(Music("mfx_home"), home) << "the existing source is reused";
    EXPECT_EQ(manager->musicList.size(), 2u);
    EXPECT_TRUE(home->isPlaying());
    EXPECT_FLOAT_EQ(home->volume, 0.2f) << "a reused source takes the given volume";
    EXPECT_FALSE(gameplay->isPlaying());

    // The third argument skips stopping the others, which is how two musics can play at once;
    // later tests use it for the same purpose.
    manager->PlayMusic("mfx_gameplay", 1.f, true);
    EXPECT_TRUE(home->isPlaying() && gameplay->isPlaying()) << "a reload leaves the other music playing";

    manager->PlayMusic("mfx_unknown");
    EXPECT_TRUE(home->isPlaying() && gameplay->isPlaying()) << "an unknown music changes nothing";
    EXPECT_EQ(manager->musicList.size(), 2u);
}

TEST_F(SoundManagerTest, MusicOffSilencesEverythingAndMusicOnStartsNothing) {
    SoundManager::MusicOn();
    manager->PlayMusic("mfx_home");
    // Two musics are set playing together so that MusicOff has to stop more than one.
    manager->PlayMusic("mfx_gameplay", 1.f, true);
    manager->MusicOff();
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_FALSE(manager->IsMusicPlay("mfx_gameplay"));

    // Both calls find the existing mfx_home source, so it is the switch and not a missing source
    // that keeps it silent.
    manager->ReplayMusic("mfx_home");
    manager->PlayContinue("mfx_home");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home")) << "no replay while music is off";
    manager->PlayMusic("mfx_home");
    EXPECT_TRUE(log.Lines().empty()) << "no notice without debugLevel";
    manager->debugLevel = true;
    manager->PlayMusic("mfx_home");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{kMusicOff + std::string("mfx_home")});

    SoundManager::MusicOn();
    // Frames pass after switching on to show that nothing starts by itself later; music comes back
    // only through a call such as PlayContinue.
    Frames(10);
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_FALSE(manager->IsMusicPlay("mfx_gameplay"));
    manager->PlayContinue("mfx_home");
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    manager->StopMusic("mfx_home");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    // Replaying or stopping a name without a source must be harmless, as a caller may name a music
    // that was never started.
    manager->ReplayMusic("mfx_missing");  // no such source: nothing
    manager->StopMusic("mfx_missing");
}

TEST_F(SoundManagerTest, OneShotsOnTheCallersSourceAndVibrationFollowTheirSwitches) {
    auto& monster = engine::GameObject::Create("monster").AddComponent<engine::AudioSource>();
    const engine::AudioClip growl("sfx_death");
    // The same two calls are made before and after switching on, so the counts going from 0 to 1
    // depend on the switches alone.
    manager->PlaySoundOneShot(monster, growl);
    manager->PlayVibration();
    EXPECT_EQ(monster.OneShotCount(), 0);
    EXPECT_EQ(engine::Haptics::VibrateCount(), 0) << "vibration absent: nothing";

    SoundManager::SoundOn();
    SoundManager::VibrationOn();
    manager->PlaySoundOneShot(monster, growl);
    manager->PlayVibration();
    EXPECT_EQ(monster.OneShotCount(), 1);
    EXPECT_EQ(engine::Haptics::VibrateCount(), 1);
    EXPECT_EQ(Spawned(), 0) << "a one-shot takes no pooled source";
}

TEST_F(SoundManagerTest, InstanceFindsTheScenesManagerAndNeverMakesOne) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    engine::Destroy(manager->gameObject());
    // The frame lets the destruction take effect before Instance looks again.
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // Counted after the manager is gone, so a shortcut that created one would raise the number.
    const std::size_t objects = engine.ObjectCount();
    SoundManager::SoundOn();
    Pellan::SoundUtils::Win();
    Pellan::SoundUtils::MusicMenu();
    Pellan::QK_SoundUtils::ClickButtonLow();
    EXPECT_EQ(engine.ObjectCount(), objects) << "no manager: the shortcuts do nothing";

    // A manager made later is found as well, so the earlier null result was not remembered.
    SoundManager& next = MakeManager("next");
    EXPECT_EQ(SoundManager::Instance(), &next);
}

TEST_F(SoundManagerTest, ShortcutsPlayTheGamesClipNames) {
    SoundManager::SoundOn();
    SoundManager::MusicOn();
    // Shortcuts pass no volume of their own, so each effect below is expected at this one.
    manager->volume = 0.5f;
    auto& buttons = engine::GameObject::Create("button").AddComponent<Pellan::QK_ButtonSound>();
    struct Case {
        std::function<void()> call;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {Pellan::SoundUtils::FootStep, "sfx_foot_step"},
        {Pellan::SoundUtils::RewardShow, "sfx_reward_show"},
        {Pellan::SoundUtils::Win, "sfx_win"},
        {Pellan::SoundUtils::Lose, "sfx_lose"},
        {Pellan::SoundUtils::TimeUp, "sfx_timeup"},
        {Pellan::SoundUtils::Tick, "sfx_tick"},
        {Pellan::SoundUtils::ClaimItem, "sfx_claim_item"},
        {Pellan::SoundUtils::PutItem, "sfx_put_item"},
        {Pellan::SoundUtils::Death, "sfx_death"},
        {Pellan::SoundUtils::BabyCry, "sfx_baby_cry"},
        {Pellan::SoundUtils::DoorOpen, "sfx_door_open"},
        {Pellan::SoundUtils::HoHoHo, "sfx_hohoho"},
        {Pellan::SoundUtils::GlassBreak, "sfx_glass_break"},
        {Pellan::SoundUtils::DadCrazy, "sfx_dad_crazy"},
        {Pellan::SoundUtils::BabySmile, "sfx_baby_smile"},
        {Pellan::SoundUtils::Throw, "sfx_throw"},
        {Pellan::QK_SoundUtils::Open, "sfx_open"},
        {Pellan::QK_SoundUtils::Close, "sfx_close"},
        {Pellan::QK_SoundUtils::ClickButtonLow, "sfx_button_low"},
        {Pellan::QK_SoundUtils::ClickButtonHigh, "sfx_button_high"},
        {Pellan::QK_SoundUtils::ClickButtonPurchase, "sfx_purchase"},
        {[&] { buttons.OnSoundClickLow(); }, "sfx_button_low"},
        {[&] { buttons.OnSoundClickHigh(); }, "sfx_button_high"},
        {[&] { buttons.OnSoundClickPurchase(); }, "sfx_purchase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        c.call();
        const auto out = OutSources();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]->clip.name, c.clip);
        EXPECT_FLOAT_EQ(out[0]->volume, 0.5f);
        // Sends the source back at once without waiting for the clip to end; otherwise the next
        // case would find two sources out and fail its count.
        Pellan::PoolUtils::DespawnSound(out[0]->transform());
    }

    Pellan::SoundUtils::MusicGame();
    EXPECT_TRUE(manager->musicList.empty()) << "the game music is not the manager's";
    Pellan::SoundUtils::MusicMenu();
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    manager->PlayMusic("mfx_gameplay", 1.f, true);
    // Leaves a stopped mfx_gameplay source in musicList, which PauseMusic needs in order to have
    // something to continue.
    manager->StopMusic("mfx_gameplay");
    Pellan::SoundUtils::PauseMusic();
    EXPECT_TRUE(manager->IsMusicPlay("mfx_gameplay")) << "PauseMusic continues the gameplay music";
}

// Adds the game's own music to the manager fixture. MakeGameMusic is called by each test and not
// by the constructor, so the test can set the music switch first.
struct SoundGamePlayTest : SoundManagerTest {
    Pellan::QK_SoundGamePlay* game = nullptr;
    engine::AudioSource* source = nullptr;

    void MakeGameMusic() {
        auto& go = engine::GameObject::Create("GameMusic");
        source = &go.AddComponent<engine::AudioSource>();
        // The source must not start by itself; whether it plays is left to QK_SoundGamePlay, which
        // checks the music switch.
        source->playOnAwake = false;
        source->loop = true;
        source->clip = engine::AudioClip("mfx_gameplay");
        game = &go.AddComponent<Pellan::QK_SoundGamePlay>();
        game->Source = engine::Ref<engine::AudioSource>(source);
    }
};

TEST_F(SoundGamePlayTest, WithMusicOffNothingPlaysEvenWhenContinued) {
    MakeGameMusic();
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    // Continuing checks the switch too, so calling it with music off cannot get round the setting.
    game->PlayContinue();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundGamePlayTest, TheSettingsSwitchPausesThenResumesTheGameMusic) {
    SoundManager::MusicOn();
    MakeGameMusic();
    EXPECT_FALSE(source->isPlaying());
    Frames(1);
    EXPECT_TRUE(source->isPlaying()) << "plays at its first frame";
    // Sixty frames put the playback position at 1 s, the mark expected after resuming.
    Frames(60);

    // switching off: pause while music is still on, then the switch and the manager's music
    game->Pause();
    manager->MusicOff();
    manager->StopAllMusic();
    EXPECT_FALSE(source->isPlaying());
    game->PlayContinue();
    EXPECT_FALSE(source->isPlaying()) << "music is off";

    // switching on: the switch first, then continue where it was
    SoundManager::MusicOn();
    // Must follow MusicOn, since the same call a few lines up did nothing while the switch was
    // off.
    game->PlayContinue();
    EXPECT_TRUE(source->isPlaying());
    // A restart would read close to 0 here instead of 1 s.
    EXPECT_NEAR(source->time(), 1.f, 1e-3f) << "resumed, not restarted";
}

}  // namespace
