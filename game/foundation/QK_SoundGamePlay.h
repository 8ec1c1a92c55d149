#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/foundation/SingletonGame.h"

namespace Pellan {

// The game scene's music: its own source, set in the scene. Nothing here acts while music
// is switched off. The settings' music switch relies on the order: switching off pauses
// first (music still on), switching on turns music on first, then continues.
class QK_SoundGamePlay : public SingletonGame<QK_SoundGamePlay> {
public:
    engine::Ref<engine::AudioSource> Source;

    // plays Source at the scene's first frame
    void Start() override;
    void Pause();
    void PlayContinue();
};

}  // namespace Pellan
