/*
 * Gives each interface event a fixed clip name and sends it through Play, which asks for the
 * manager at each call, so no pointer to it is kept here.
 */
#include "game/foundation/QK_SoundUtils.h"

#include "game/foundation/SoundManager.h"

namespace Pellan {

void QK_SoundUtils::Play(std::string_view soundName) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(soundName, manager->volume);
}

void QK_SoundUtils::Open() {
    Play("sfx_open");
}
void QK_SoundUtils::Close() {
    Play("sfx_close");
}
void QK_SoundUtils::ClickButtonLow() {
    Play("sfx_button_low");
}
void QK_SoundUtils::ClickButtonHigh() {
    Play("sfx_button_high");
}
void QK_SoundUtils::ClickButtonPurchase() {
    Play("sfx_purchase");
}

}  // namespace Pellan
