#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/popups/SettingBase.h"

// The settings of the home menu: the music and sound switches and the player's name.
class PopupSettings : public Pellan::SingletonGame<PopupSettings> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::InputField> InputName;
    std::vector<engine::Ref<SettingBase>> SettingList;

    // Opens with every row showing its setting and the stored name in the field; the home
    // menu's buttons hide meanwhile.
    void Show();
    // The home menu comes back; the popup closes.
    void Hide();
    // Stores the field's name (PlayerNameText::Clean of it). A blank field changes nothing and
    // gets the stored name back.
    void OnClickChangeName();
};
