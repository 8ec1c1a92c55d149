/*
 * Plays one audio source whenever the RagdollBase on the same object raises its anger or its cry
 * callback.
 */
#include "game/opponents/AngrySound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/foundation/SoundManager.h"
#include "game/play/RagdollBase.h"

REGISTER_COMPONENT(AngrySound, Source);

void AngrySound::Start() {
    _ragdollBase.Reset(gameObject().GetComponent<RagdollBase>());
    // Without that component nothing is subscribed, and the voice is heard only through a direct
    // PlayVoice call.
    if (!_ragdollBase) return;
    _ragdollBase->OnAngryFollow.Add(Token(), [this] { PlayVoice(); });
    _ragdollBase->OnCry.Add(Token(), [this] { PlayVoice(); });
}

void AngrySound::PlayVoice() {
    if (Source && Pellan::SoundManager::IsSoundOn()) Source->Play();
}
