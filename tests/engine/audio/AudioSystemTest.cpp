/*
 * Checks how audio sources turn into mixer voices. A test opens the output, makes sources that
 * start only on request, and ticks the engine: play, stop and destroy show in the voice count
 * after a tick, while pausing the whole system shows at once. The clip registry and the
 * SDL_AUDIODRIVER variable are shared by the whole process, so the registry is cleared around each
 * test and the variable is left at "dummy".
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/ContentRoot.h"

namespace {

// The output path through the mixer on SDL's silent driver: build machines have no sound card.
struct AudioOutputTest : ::testing::Test {
    zorv::test::ContentRoot content;
    engine::Engine engine;
    engine::AudioSystem system;
    engine::LogCapture log;

    // The registry is static, so clips registered by an earlier test would still be known here.
    // The system is added to the engine because the voices are brought up to date by its ticks.
    AudioOutputTest() {
        engine.AddSystem(system);
        engine::AudioClips::Clear();
    }
    // This body runs before the members are destroyed, so the output closes while the engine and
    // the system still exist.
    ~AudioOutputTest() override {
        system.CloseOutput();
        engine::AudioClips::Clear();
    }

    // The string names both the object and its clip, and two calls with the same clip give two
    // separate sources. With playOnAwake off, ticking alone starts nothing.
    engine::AudioSource& Source(const std::string& clip) {
        auto& source = engine::GameObject::Create(clip).AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = engine::AudioClip(clip);
        return source;
    }
};

TEST_F(AudioOutputTest, OpensOnTheSilentDriverWhenAskedForADeviceThatIsNotThere) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The result is kept rather than asserted here, so that the variable is set back before a
    // failed ASSERT can leave the test.
    const bool opened = system.OpenOutput();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    EXPECT_EQ(system.OutputDriver(), "dummy");
    EXPECT_TRUE(log.Contains("using the silent driver"));
    system.CloseOutput();
    EXPECT_FALSE(system.OutputOpen());
    EXPECT_TRUE(system.OpenOutput()) << "and opens again after closing";
}

TEST_F(AudioOutputTest, OpensWithNoDriverNamed) {
    // machines without a sound card come through the silent driver; others open their device
    ::unsetenv("SDL_AUDIODRIVER");
    const bool opened = system.OpenOutput();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(system.OutputDriver().empty());
}

TEST_F(AudioOutputTest, VoicesFollowTheLogicalState) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(system.OpenOutput());
    engine::AudioClips::Register("logical_only", 1.f);
    auto& music = Source("mfx_home");
    music.loop = true;
    auto& silent = Source("logical_only");

    music.Play();
    silent.Play();
    music.PlayOneShot(engine::AudioClip("sfx_tick"));
    EXPECT_EQ(system.ActiveVoiceCount(), 0) << "the mixer follows at the next frame";
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(system.ActiveVoiceCount(), 2) << "the clip and the one-shot; a clip without a file plays logically only";
    EXPECT_TRUE(silent.isPlaying());

    music.Pause();
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(system.ActiveVoiceCount(), 2) << "a paused voice keeps its channel";
    // The count has to fall from 2 to 0, so neither the clip nor the one-shot of the stopped
    // source may keep a voice.
    music.Stop();
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(system.ActiveVoiceCount(), 0);

    music.Play();
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(system.ActiveVoiceCount(), 1);
    // The object goes during the next tick, so the reference `music` must not be used after it.
    engine::Destroy(music.gameObject());
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(system.ActiveVoiceCount(), 0) << "a destroyed source is silenced";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioOutputTest, PausingAllSoundHoldsEveryVoiceAtOnceAndResumesJustWhatWasPlaying) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(system.OpenOutput());
    auto& music = Source("mfx_home");
    music.loop = true;
    auto& heldByGame = Source("mfx_home");
    music.Play();
    heldByGame.Play();
    heldByGame.Pause();
    engine.Tick(1.f / 60.f);
    engine.Tick(1.f / 60.f);
    ASSERT_EQ(system.ActiveVoiceCount(), 2);
    ASSERT_EQ(system.PausedVoiceCount(), 1);

    system.SetPaused(true);
    EXPECT_EQ(system.PausedVoiceCount(), 2) << "at once, with no frame in between";
    // The 30 ticks below come to half a second, which would show in the time if playback went on.
    // The comparison is exact because a held source must not advance at all.
    const float musicAt = music.time();
    auto& startedMeanwhile = Source("sfx_tick");
    startedMeanwhile.Play();
    for (int i = 0; i < 30; ++i) engine.Tick(1.f / 60.f);
    EXPECT_EQ(music.time(), musicAt) << "its playback stands still at full time scale";
    // The three are the looping music, the source the game paused and the one started during the
    // pause.
    EXPECT_EQ(system.PausedVoiceCount(), 3) << "what starts while paused waits too";
    EXPECT_TRUE(music.isPlaying() && heldByGame.isPaused()) << "each source keeps its own state";

    system.SetPaused(false);
    // The count drops from 3 to 1 without a tick: the music and the late starter resume, and only
    // heldByGame is left.
    EXPECT_EQ(system.PausedVoiceCount(), 1) << "the source the game paused stays paused";
    engine.Tick(1.f / 60.f);
    engine.Tick(1.f / 60.f);
    EXPECT_GT(music.time(), musicAt);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
