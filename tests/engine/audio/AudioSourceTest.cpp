/*
 * Checks an AudioSource's playback against the frame clock: start, delay, pause, loop, one-shots,
 * and which sources the audio system keeps track of. The clips are registered with a name and a
 * length only, so no sound file is needed and a clip's end depends purely on the frames run. The
 * frame counts stop shortly before and after each expected end. Clips are shared by the whole
 * process and are cleared around each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct AudioSourceTest : ::testing::Test {
    engine::Engine engine;
    engine::AudioSource* source = nullptr;

    AudioSourceTest() {
        engine::AudioClips::Clear();
        engine::AudioClips::Register("tone", 1.f);
        engine::AudioClips::Register("blip", 0.25f);
        auto& go = engine::GameObject::Create("speaker");
        source = &go.AddComponent<engine::AudioSource>();
        // Turned off so that the source plays only when a test calls for it and its PlayCount
        // starts at 0.
        source->playOnAwake = false;
        source->clip = engine::AudioClip("tone");
    }
    ~AudioSourceTest() override { engine::AudioClips::Clear(); }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStopsUnlessItLoops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    // 59 frames are 0.983 s, still inside the 1 s tone. Two more make 1.017 s, and the position
    // goes back to 0.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);

    source->loop = true;
    source->Play();
    // 1.5 s into a looping 1 s clip is position 0.5.
    Frames(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "a loop starts over at the clip's end";
}

TEST_F(AudioSourceTest, PositionFollowsScaledGameTimeAndPitch) {
    struct Case {
        float timeScale, pitch, after30Frames;
    };
    // The expected position is 0.5 s times time scale times pitch, so pitch 1.5 gives 0.75. Every
    // case stays below the 1 s length and none wraps.
    for (const Case c : {Case{1.f, 1.f, 0.5f}, Case{0.5f, 1.f, 0.25f}, Case{0.f, 1.f, 0.f}, Case{1.f, 1.5f, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << "timeScale " << c.timeScale << " pitch " << c.pitch);
        engine::Time::SetTimeScale(c.timeScale);
        source->pitch = c.pitch;
        source->loop = true;
        source->Play();
        Frames(30);
        EXPECT_NEAR(source->time(), c.after30Frames, 1e-3f);
        source->Stop();
    }
    // The time scale is set through a static call and not on the source, so it is put back by
    // hand.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a delayed source counts as playing while it waits";
    // 30 frames use up the delay with the clip still at 0, and 30 more play half of it. The end is
    // due at 1.5 s: 89 frames are 1.483 s and 91 are 1.517 s.
    Frames(30);
    EXPECT_NEAR(source->time(), 0.f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying()) << "ends at delay + length";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResumesFromIt) {
    source->Play();
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Frames(120);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "a paused clip neither advances nor ends";

    source->UnPause();
    // 12 frames add 0.2 s to the 0.5 s held by the pause. The two seconds spent paused count for
    // nothing.
    Frames(12);
    EXPECT_NEAR(source->time(), 0.7f, 1e-3f);

    source->Pause();
    // Goes on from 0.7 s, and PlayCount stays at 1 because it counts starts, not resumes.
    source->Play();
    EXPECT_EQ(source->PlayCount(), 1) << "Play on a paused source resumes";
    EXPECT_NEAR(source->time(), 0.7f, 1e-3f);

    source->Play();
    EXPECT_EQ(source->time(), 0.f) << "Play on a playing source starts over";
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    source->clip = engine::AudioClip();
    source->Play();
    source->PlayDelayed(1.f);
    source->PlayOneShot(engine::AudioClip());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->PlayCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsThem) {
    source->PlayOneShot(engine::AudioClip("blip"), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip.name, "tone") << "a one-shot leaves the clip alone";
    EXPECT_EQ(source->PlayCount(), 0);
    // 16 frames are 0.267 s, just past the blip's 0.25 s.
    Frames(16);
    EXPECT_FALSE(source->isPlaying()) << "done after its own 0.25 s";

    source->Play();
    source->PlayOneShot(engine::AudioClip("blip"));
    source->PlayOneShot(engine::AudioClip("blip"));
    EXPECT_EQ(source->OneShotCount(), 2);
    source->Pause();
    // Half a second is twice the blip's length, so both would have ended had the pause not held
    // them.
    Frames(30);
    EXPECT_EQ(source->OneShotCount(), 2) << "pause holds one-shots too";
    source->Stop();
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEnableAndDeactivationStops) {
    auto& go = engine::GameObject::Create("ambience");
    // Switched off first so that the clip is in place when the source is enabled. Playing on awake
    // is left at its default here, which is on.
    go.SetActive(false);
    auto& ambience = go.AddComponent<engine::AudioSource>();
    ambience.clip = engine::AudioClip("tone");
    EXPECT_FALSE(ambience.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ambience.isPlaying());
    go.SetActive(false);
    EXPECT_FALSE(ambience.isPlaying());
    EXPECT_EQ(ambience.time(), 0.f);
}

TEST_F(AudioSourceTest, CopiesKeepTheSerializedSettings) {
    source->volume = 0.3f;
    source->loop = true;
    source->mute = true;
    source->pitch = 1.5f;
    auto& copy = *engine::Instantiate(source->gameObject()).GetComponent<engine::AudioSource>();
    EXPECT_EQ(copy.clip.name, "tone");
    EXPECT_FLOAT_EQ(copy.clip.length(), 1.f);
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_TRUE(copy.loop);
    EXPECT_TRUE(copy.mute);
    // Differs from the default, so the value can only have come from the original.
    EXPECT_FALSE(copy.playOnAwake);
    EXPECT_FLOAT_EQ(copy.pitch, 1.5f);
}

TEST_F(AudioSourceTest, TheSystemLetsGoOfEndedAndDestroyedSources) {
    engine::AudioSystem& system = engine::AudioSystem::Current();
    source->Play();
    auto& other = engine::GameObject::Create("other").AddComponent<engine::AudioSource>();
    other.clip = engine::AudioClip("blip");
    other.Play();
    EXPECT_EQ(system.TrackedCount(), 2u);
    engine::Destroy(other.gameObject());
    // The destroyed source is dropped by the next frame, although its blip had not ended.
    Frames(1);
    EXPECT_EQ(system.TrackedCount(), 1u);
    // 61 frames in all, so the 1 s tone is over and its source is let go as well.
    Frames(60);
    EXPECT_EQ(system.TrackedCount(), 0u);
    source->Play();
    EXPECT_EQ(system.TrackedCount(), 1u) << "and takes a source back when it plays again";
}

}  // namespace
