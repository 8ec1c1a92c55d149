/*
 * Shows one model of SkinList by switching game objects on and off. The shown id is not stored:
 * ShownId reads it back from the active flags.
 */
#include "game/play/P_Skin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/opponents/Skin.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(P_Skin, IsStart, SkinList);

void P_Skin::Start() {
    if (IsStart) EquipSkin();
}

void P_Skin::EquipSkin() {
    SetSkin(SkinModels::GetData().EquipId);
}

void P_Skin::SetSkin(int id) {
    // Hiding all first leaves no second model on and makes an unknown id end with none.
    for (const auto& skin : SkinList) {
        if (skin) skin->gameObject().SetActive(false);
    }
    if (id < 1) return;
    for (const auto& skin : SkinList) {
        if (skin && skin->Id == id) {
            skin->gameObject().SetActive(true);
            return;
        }
    }
}

int P_Skin::ShownId() const {
    for (const auto& skin : SkinList) {
        if (skin && skin->gameObject().activeSelf()) return skin->Id;
    }
    return 0;
}
