/*
 * Drives the single music source held in Source, reading the stored music switch again at every
 * call instead of remembering it.
 */
#include "game/foundation/QK_SoundGamePlay.h"

#include "engine/core/Reflection.h"
#include "game/foundation/SoundManager.h"

namespace Pellan {

REGISTER_COMPONENT(QK_SoundGamePlay, Source);

void QK_SoundGamePlay::Start() {
    PlayContinue();
}

void QK_SoundGamePlay::Pause() {
    if (SoundManager::IsMusicOn() && Source) Source->Pause();
}

void QK_SoundGamePlay::PlayContinue() {
    if (SoundManager::IsMusicOn() && Source) Source->Play();
}

}  // namespace Pellan
