#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

// Buying a map with diamonds; without enough of them, the offer of free diamonds instead.
class PopupUnLockMap : public Pellan::SingletonGame<PopupUnLockMap> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::Text> TxtValue;

    void Show(int value, int mapId);
    void Hide();
    void OnClickYes();
    void OnClickNo();

    // --- the offer shown, read by tests ---
    int Value() const { return _value; }
    int MapId() const { return _mapId; }

private:
    int _value = 0;
    int _mapId = 0;
};
