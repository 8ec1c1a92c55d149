#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/ZoneSlot.h"

// The zone list: every zone with its progress and lock; from it the map list opens too.
class PopupZone : public Pellan::SingletonGame<PopupZone> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    std::vector<engine::Ref<ZoneSlot>> Slots;

    void Show();
    void Hide();
    // The maps button: the zone list makes way for the map popup.
    void OnClickMaps();
};
