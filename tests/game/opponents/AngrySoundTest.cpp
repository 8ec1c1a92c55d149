/*
 * Checks that a family character's audio source plays once when it follows and once when it cries,
 * and stays silent with the sound off. The helper builds a new engine and in-memory settings for
 * each case and returns the play count.
 */
#include "game/opponents/AngrySound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/SoundManager.h"
#include "game/play/RagdollBase.h"

namespace {

// How often the voice of a family character played after it started to follow and to cry.
int Voices(bool soundOn) {
    engine::Engine engine;
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::GameObject::Create("Sound").AddComponent<Pellan::SoundManager>();
    if (soundOn) Pellan::SoundManager::SoundOn();
    engine::GameObject& go = engine::GameObject::Create("Dad");
    auto& source = go.AddComponent<engine::AudioSource>();
    // A play on awake would add to the count, which must hold only the plays caused by the two
    // calls below.
    source.playOnAwake = false;
    source.clip = engine::AudioClips::Register("voice_test", 0.05f);
    auto& member = go.AddComponent<RagdollBase>();
    go.AddComponent<AngrySound>().Source = &source;
    engine.Tick(1.f / 60.f);
    member.Follow();
    member.CatchNoFollow();
    return source.PlayCount();
}

TEST(AngrySoundTest, TheFamilyCharactersVoiceComesWithItsAngerAndItsTears) {
    EXPECT_EQ(Voices(true), 2);
    EXPECT_EQ(Voices(false), 0) << "sound switched off";
}

}  // namespace
