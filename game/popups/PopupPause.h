#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/popups/SettingBase.h"

// The pause popup of a level: the settings rows and a way home. Play does not stop under it:
// the level timer, the monsters and the bots go on.
class PopupPause : public Pellan::SingletonGame<PopupPause> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    std::vector<engine::Ref<SettingBase>> SettingList;

    // Opens, then every row shows the setting as it stands.
    void Show();
    // Animated.
    void Hide();
    // The home menu of the game scene: the scene loads again.
    void OnClickHome();
};
