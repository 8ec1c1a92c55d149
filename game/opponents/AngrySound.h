#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class AudioSource;
}

class RagdollBase;

// A family character's voice: heard when the character turns angry or starts to cry.
class AngrySound : public Pellan::MonoBase {
public:
    engine::Ref<engine::AudioSource> Source;

    // Finds the family character on the object and listens to it.
    void Start() override;

    // Plays the voice when sound is switched on.
    void PlayVoice();

private:
    engine::Ref<RagdollBase> _ragdollBase;
};
