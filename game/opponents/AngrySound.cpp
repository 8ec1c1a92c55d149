#include "game/opponents/AngrySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/foundation/SoundManager.h"

REGISTER_COMPONENT(AngrySound, Source);

void AngrySound::Start() {
    // TODO(prank): find the family character (RagdollBase) on this object and call PlayVoice on
    // its OnAngryFollow and OnCry once the prank levels' characters exist.
}

void AngrySound::PlayVoice() {
    if (Source && Pellan::SoundManager::IsSoundOn()) Source->Play();
}
