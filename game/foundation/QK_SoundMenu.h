#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

namespace Pellan {

// The home menu's music, on the menu's own object. While the menu is shown, the game scene's
// music player (QK_SoundGamePlay) holds `MenuSource` in place of its own source, so the music
// switch, which pauses and continues that player, acts on the music being heard. When the menu
// goes (the player touched to play) the menu music stops and the player's own music continues.
class QK_SoundMenu : public MonoBase {
public:
    // Set in the scene: a looping source of the menu music.
    engine::Ref<engine::AudioSource> MenuSource;

    void OnEnable() override;
    void OnDisable() override;

private:
    // the player's own source while the menu's stands in for it
    engine::Ref<engine::AudioSource> _playSource;
    bool _standingIn = false;
};

}  // namespace Pellan
