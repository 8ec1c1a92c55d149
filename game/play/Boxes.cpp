/*
 * Selects which box look is active: the equipped one for the player's own set, a random one for
 * others.
 */
#include "game/play/Boxes.h"

#include "engine/core/Reflection.h"
#include "game/save/BoxModels.h"

REGISTER_COMPONENT(Boxes, IsMine, BoxList);

void Boxes::Config() {
    if (IsMine) {
        SetBox(BoxModels::GetData().EquipId);
    } else {
        // The upper bound is excluded: with 4 looks the ids run from 0 to 3. With an empty list
        // SetBox rejects whatever id comes out.
        SetBox(_random.Of(gameObject()).Range(0, static_cast<int>(BoxList.size())));
    }
    gameObject().SetActive(false);
}

void Boxes::SetBox(int id) {
    for (auto& look : BoxList) {
        if (look) look->SetActive(false);
    }
    if (id < 0 || id >= static_cast<int>(BoxList.size())) return;
    if (BoxList[static_cast<std::size_t>(id)]) BoxList[static_cast<std::size_t>(id)]->SetActive(true);
}
