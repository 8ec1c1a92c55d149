// The game scene's music and sounds as the committed content has them, started the game's
// way (the splash, then the game scene's home menu) and played as a player would.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/QK_SoundGamePlay.h"
#include "game/foundation/QK_SoundUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/sim/LevelSession.h"

namespace {

using Pellan::QK_SoundGamePlay;
using Pellan::SoundManager;

// One fixed level and seed, so every test starts from the same game.
LevelRunOptions Options() {
    LevelRunOptions options;
    options.Level = "Level_0_0";
    options.Seed = 3;
    return options;
}

// The music clips heard right now.
std::set<std::string> MusicPlaying() {
    // A set, so the order in which sources are found does not matter. Comparing it whole also
    // proves that no other music clip is still playing.
    std::set<std::string> out;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->clip.name.rfind("mfx_", 0) == 0 && s->isPlaying()) out.insert(s->clip.name);
    return out;
}

// The pooled effect sources playing right now, by clip.
std::vector<engine::AudioSource*> EffectsPlaying() {
    // Returns the sources themselves, not just names, so that a test can also look at the clip's
    // length.
    std::vector<engine::AudioSource*> out;
    for (engine::AudioSource* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->gameObject().name().rfind("sound_pool", 0) == 0 && s->isPlaying()) out.push_back(s);
    return out;
}

// Each test gets a session of its own, built along with the fixture. If it could not start, SetUp
// fails with the session's error and the test body is not run.
class GameSceneSoundTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Ok()) << session.Error(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.Tick();
    }
    // The music switch of the settings, off and on again.
    static void SwitchMusicOff() {
        // Pauses the gameplay music player first, then switches the setting off and stops what the
        // sound manager plays. SwitchMusicOn undoes it by setting the switch and then continuing
        // the paused source.
        QK_SoundGamePlay::Instance().Pause();
        SoundManager::Instance()->MusicOff();
        SoundManager::Instance()->StopAllMusic();
    }
    static void SwitchMusicOn() {
        SoundManager::MusicOn();
        QK_SoundGamePlay::Instance().PlayContinue();
    }

    LevelSession session{Options()};
};

// Follows the music from the home menu into play. The comparisons are with the whole set, so the
// menu clip must have stopped by the time the gameplay clip is heard.
TEST_F(GameSceneSoundTest, TheHomeMenuPlaysTheMenuMusicAndPlayTheGameplayMusic) {
    Frames(10);
    EXPECT_EQ(MusicPlaying(), std::set<std::string>{"mfx_home"});
    session.TouchToPlay();
    Frames(10);
    EXPECT_EQ(MusicPlaying(), std::set<std::string>{"mfx_gameplay"});
    // the lose and time-up popups' continue steps ask for the game music: it goes on as it was
    Pellan::SoundUtils::MusicGame();
    Frames(1);
    EXPECT_EQ(MusicPlaying(), std::set<std::string>{"mfx_gameplay"});
}

// Tells a continued clip from a restarted one by two signs: the source's play count does not rise,
// and its position is already well into the clip.
TEST_F(GameSceneSoundTest, TheMusicSwitchSilencesTheMusicAndOnAgainContinuesIt) {
    struct Phase {
        const char* what;
        bool playing;
        const char* clip;
    };
    // The phases share one session and their order matters: the first leaves the music on at the
    // menu, and the second then enters play from there.
    for (const Phase phase :
         {Phase{"on the home menu", false, "mfx_home"}, Phase{"during play", true, "mfx_gameplay"}}) {
        SCOPED_TRACE(phase.what);
        if (phase.playing) session.TouchToPlay();
        Frames(30);
        engine::AudioSource* source = QK_SoundGamePlay::Instance().Source.Get();
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(source->clip.name, phase.clip);
        // Read before the switch goes off, so a fresh start at any later point shows up as a
        // higher count.
        const int starts = source->PlayCount();

        SwitchMusicOff();
        Frames(30);
        EXPECT_TRUE(MusicPlaying().empty());

        SwitchMusicOn();
        Frames(1);
        EXPECT_EQ(MusicPlaying(), std::set<std::string>{phase.clip});
        EXPECT_EQ(source->PlayCount(), starts) << "continued, not started over";
        // Thirty frames were heard before the switch and one after it; a clip begun again would
        // have only that last frame behind it.
        EXPECT_GT(source->time(), 0.3f);
    }
}

// Play begins while the music is off. Nothing may sound then, but the change of clip must be
// remembered: switching on gives the gameplay music, not the menu's.
TEST_F(GameSceneSoundTest, WithTheMusicSwitchedOffOnTheMenuPlayStartsNoMusic) {
    SwitchMusicOff();
    session.TouchToPlay();
    Frames(30);
    EXPECT_TRUE(MusicPlaying().empty());
    SwitchMusicOn();
    Frames(1);
    EXPECT_EQ(MusicPlaying(), std::set<std::string>{"mfx_gameplay"});
}

TEST_F(GameSceneSoundTest, ThePlayButtonClicksHigh) {
    engine::GameObject* play = engine::GameObject::Find("ButtonPlay");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->Click();
    // Looked up right after the click with no frame in between. A size of exactly one also rules
    // out a second sound for the same press.
    const auto effects = EffectsPlaying();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->clip.name, "sfx_button_high");
}

// Pairs each sound function with the clip it has to start, so a new sound needs only a new row.
TEST_F(GameSceneSoundTest, EveryJingleAndInterfaceSoundHasItsClip) {
    struct Sound {
        void (*play)();
        const char* clip;
    };
    const Sound sounds[] = {
        {Pellan::SoundUtils::Win, "sfx_win"},
        {Pellan::SoundUtils::Lose, "sfx_lose"},
        {Pellan::SoundUtils::TimeUp, "sfx_timeup"},
        {Pellan::SoundUtils::RewardShow, "sfx_reward_show"},
        {Pellan::QK_SoundUtils::Open, "sfx_open"},
        {Pellan::QK_SoundUtils::Close, "sfx_close"},
        {Pellan::QK_SoundUtils::ClickButtonLow, "sfx_button_low"},
        {Pellan::QK_SoundUtils::ClickButtonHigh, "sfx_button_high"},
        {Pellan::QK_SoundUtils::ClickButtonPurchase, "sfx_purchase"},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.clip);
        sound.play();
        const engine::AudioSource* played = nullptr;
        // No frame passes between the rows, so sounds from earlier rows may still be playing. The
        // source is therefore searched for by clip name, not expected to be the only one.
        for (const engine::AudioSource* s : EffectsPlaying())
            if (s->clip.name == sound.clip) played = s;
        ASSERT_NE(played, nullptr) << "the scene's sound manager plays it";
        // A length of zero would mean there is a source with the right name but nothing to hear.
        EXPECT_GT(played->clip.length(), 0.f) << "a sound file in the content";
    }
}

}  // namespace
