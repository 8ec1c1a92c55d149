/*
 * Passes button clicks on to the matching QK_SoundUtils calls. The component keeps no state of its
 * own, so whether a click is heard is decided further down, by SoundManager and its sound switch.
 */
#include "game/foundation/QK_ButtonSound.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/QK_SoundUtils.h"

namespace Pellan {

REGISTER_COMPONENT(QK_ButtonSound);
// bound to the buttons' clicks in the scenes
REGISTER_UI_ACTION(QK_ButtonSound, OnSoundClickLow);
REGISTER_UI_ACTION(QK_ButtonSound, OnSoundClickHigh);
REGISTER_UI_ACTION(QK_ButtonSound, OnSoundClickPurchase);

void QK_ButtonSound::OnSoundClickLow() {
    QK_SoundUtils::ClickButtonLow();
}
void QK_ButtonSound::OnSoundClickHigh() {
    QK_SoundUtils::ClickButtonHigh();
}
void QK_ButtonSound::OnSoundClickPurchase() {
    QK_SoundUtils::ClickButtonPurchase();
}

}  // namespace Pellan
