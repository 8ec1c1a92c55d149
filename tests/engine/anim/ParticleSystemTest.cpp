/*
 * Checks when a particle effect plays and when it ends: by its duration, with game time, through
 * calls on a parent, and as its object is switched off and on. Make builds each effect, then
 * frames of 1/60 s carry it to just before or just after an expected end. PlayCount tells a real
 * start from a Play call that changed nothing.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

struct ParticleSystemTest : ::testing::Test {
    engine::Engine engine;

    // An effect as content declares it: fields set before the object wakes.
    engine::ParticleSystem& Make(const char* name, float duration, bool loop, bool playOnAwake,
                                 engine::Transform* parent = nullptr) {
        // The batch ends as Make returns, so an effect that plays on awake is already playing when
        // the caller gets it.
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(name);
        if (parent) go.transform().SetParent(parent, false);
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        ps.duration = duration;
        ps.loop = loop;
        ps.playOnAwake = playOnAwake;
        return ps;
    }
};

TEST_F(ParticleSystemTest, AOneShotEndsAfterItsDurationALoopGoesOn) {
    auto& once = Make("Puff", 1.f, false, true);
    auto& looping = Make("Fire", 1.f, true, true);
    EXPECT_TRUE(once.isPlaying()) << "plays on wake";
    engine.RunFrames(54);  // 0.9 s
    EXPECT_TRUE(once.isPlaying());
    // 62 frames are 1.033 s: the one-shot is over, while the loop has wrapped to about 0.03 s.
    engine.RunFrames(8);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_LT(looping.time(), 0.2f) << "a loop starts over";
}

TEST_F(ParticleSystemTest, PlaybackFollowsGameTime) {
    auto& ps = Make("Puff", 0.5f, false, false);
    ps.Play();
    // At a time scale of 0, 60 frames would be twice the duration in real time, yet none of it is
    // used up. The 31 frames that follow at normal scale give 0.517 s, just past the 0.5 s end.
    engine::Time::SetTimeScale(0.f);
    engine.RunFrames(60);
    EXPECT_TRUE(ps.isPlaying());
    engine::Time::SetTimeScale(1.f);
    engine.RunFrames(31);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachActiveChildren) {
    auto& root = Make("Root", 1.f, false, false);
    auto& child = Make("Child", 1.f, false, false, &root.transform());
    auto& hidden = Make("Hidden", 1.f, false, false, &root.transform());
    hidden.gameObject().SetActive(false);

    // With false the call stays on this effect; without an argument it reaches the children too.
    root.Play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(child.isPlaying());

    root.Play();
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(hidden.isPlaying()) << "an effect on an inactive object cannot play";

    root.Stop(false);
    EXPECT_FALSE(root.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    // Starts the root again so that the last Stop has both effects to end.
    root.Play(false);
    root.Stop();
    EXPECT_FALSE(root.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, PlayingAPlayingEffectLetsItGoOn) {
    auto& ps = Make("Puff", 1.f, false, false);
    ps.Play();
    engine.RunFrames(30);
    // Ignored because the effect is at 0.5 s of 1 s: the count stays at 1 and the time is not
    // reset.
    ps.Play();
    EXPECT_EQ(ps.PlayCount(), 1);
    EXPECT_GT(ps.time(), 0.4f);
}

TEST_F(ParticleSystemTest, DeactivatingStopsAndReactivatingReplaysOnAwakeEffects) {
    auto& ps = Make("Puff", 1.f, true, true);
    auto& manual = Make("Manual", 1.f, true, false);
    manual.Play();
    ps.gameObject().SetActive(false);
    manual.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    ps.gameObject().SetActive(true);
    manual.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // One start on waking and one on reactivation. The manual effect was playing before too, but
    // stays stopped until Play is called.
    EXPECT_EQ(ps.PlayCount(), 2);
    EXPECT_FALSE(manual.isPlaying());
}

}  // namespace
