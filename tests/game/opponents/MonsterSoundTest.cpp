/*
 * Records when a monster growls and checks the pauses between growls, and that none is heard with
 * the sound off. The helper builds a new engine with in-memory settings for each run, samples the
 * source's one-shot counter every frame and returns the times at which it rose.
 */
#include "game/opponents/MonsterSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/SoundManager.h"

namespace {

// Growl times over `seconds` with the sound switch as given; pauses drawn from [2, 4) whole seconds.
std::vector<float> Listen(bool soundOn, float seconds) {
    engine::Engine engine;
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    // The fixed seed repeats the same pauses on each run, so the check that both lengths occur
    // does not depend on luck.
    engine::Random::InitState(7);
    engine::GameObject::Create("Sound").AddComponent<Pellan::SoundManager>();
    if (soundOn) Pellan::SoundManager::SoundOn();

    engine::GameObject& go = engine::GameObject::Create("Monster");
    auto& source = go.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    MonsterSound& sound = go.AddComponent<MonsterSound>();
    sound.Source = &source;
    sound.Clip = engine::AudioClips::Register("growl_test", 0.05f);
    sound.RandomTimes = {2, 4};

    std::vector<float> at;
    int before = 0;
    // The condition never holds, so the run ends at the frame limit: 30 s give 1800 frames.
    engine.RunUntil(
        [&] {
            const int now = source.OneShotCount();
            if (now > before) at.push_back(engine::Time::time());
            before = now;
            return false;
        },
        static_cast<int>(seconds * 60.f));
    return at;
}

TEST(MonsterSoundTest, GrowlsAfterPausesOfTwoOrThreeWholeSeconds) {
    const std::vector<float> at = Listen(true, 30.f);
    // Even if every pause took 3 s, about ten growls would fit into 30 s, so 8 leaves some slack.
    ASSERT_GE(at.size(), 8u);
    // Counting from time 0 makes the first growl obey the same rule: it too comes only after a
    // pause.
    float previous = 0.f;
    bool sawTwo = false, sawThree = false;
    for (float t : at) {
        const float pause = t - previous;
        EXPECT_TRUE(std::abs(pause - 2.f) < 0.05f || std::abs(pause - 3.f) < 0.05f) << pause;
        sawTwo |= std::abs(pause - 2.f) < 0.05f;
        sawThree |= std::abs(pause - 3.f) < 0.05f;
        previous = t;
    }
    EXPECT_TRUE(sawTwo && sawThree);
}

TEST(MonsterSoundTest, SilentWithSoundSwitchedOff) {
    EXPECT_TRUE(Listen(false, 10.f).empty());
}

}  // namespace
