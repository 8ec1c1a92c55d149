/*
 * Opens the door in the way Type selects: a hidden door is switched off at once and silently, a
 * sliding one plays a sound and is moved upward by a tween.
 */
#include "game/opponents/Door.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SoundUtils.h"
#include "game/opponents/OpponentEnums.h"

REGISTER_COMPONENT(Door, Type);

namespace {
constexpr float kOpenHeight = 9.8f;
constexpr float kOpenSeconds = 0.5f;
}  // namespace

void Door::Open() {
    switch (Type) {
        case GameEnum::DoorType::Hidden:
            gameObject().SetActive(false);
            return;
        case GameEnum::DoorType::Slide:
            Pellan::SoundUtils::DoorOpen();
            engine::Tweens::LocalMoveY(transform(), kOpenHeight, kOpenSeconds);
            return;
    }
}
