#include "game/foundation/QK_SoundMenu.h"

#include "engine/core/Reflection.h"
#include "game/foundation/QK_SoundGamePlay.h"

namespace Pellan {

REGISTER_COMPONENT(QK_SoundMenu, MenuSource);

void QK_SoundMenu::OnEnable() {
    if (!MenuSource || !QK_SoundGamePlay::HasInstance()) return;
    QK_SoundGamePlay& player = QK_SoundGamePlay::Instance();
    if (!_standingIn) {
        player.Pause();
        _playSource = player.Source;
        player.Source = MenuSource;
        _standingIn = true;
    }
    // Before its first frame the player starts what it holds by itself.
    if (player.HasStarted()) player.PlayContinue();
}

void QK_SoundMenu::OnDisable() {
    if (!_standingIn) return;
    _standingIn = false;
    if (MenuSource) MenuSource->Stop();
    if (!QK_SoundGamePlay::HasInstance()) return;
    QK_SoundGamePlay& player = QK_SoundGamePlay::Instance();
    // someone else may have given the player a source meanwhile: theirs stays
    if (player.Source.Get() == MenuSource.Get()) player.Source = _playSource;
    _playSource.Reset();
    player.PlayContinue();
}

}  // namespace Pellan
