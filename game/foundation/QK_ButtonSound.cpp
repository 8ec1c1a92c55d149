#include "game/foundation/QK_ButtonSound.h"

#include "engine/core/Reflection.h"
#include "game/foundation/QK_SoundUtils.h"

namespace Pellan {

REGISTER_COMPONENT(QK_ButtonSound);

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
