#pragma once

#include "game/foundation/MonoBase.h"

namespace Pellan {

// Click sounds for buttons: scenes bind a button's click to one of these.
class QK_ButtonSound : public MonoBase {
public:
    void OnSoundClickLow();
    void OnSoundClickHigh();
    void OnSoundClickPurchase();
};

}  // namespace Pellan
