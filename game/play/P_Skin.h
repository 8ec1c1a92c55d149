#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

class Skin;

// Which of the player's skin models is shown: the equipped skin of the skin catalogue, or one
// shown for a look (the shop's preview) until the equipped one is shown again. Skin 0, or an id
// no skin of the list has, shows none: the plain character.
class P_Skin : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // Shows the equipped skin on the first frame.
    bool IsStart = false;
    // One model per skin id; ids are unique.
    std::vector<engine::Ref<Skin>> SkinList;

    void Start() override;

    // Shows the equipped skin (the catalogue's EquipId).
    void EquipSkin();
    // Hides every skin, then shows skin `id`.
    void SetSkin(int id);

    // The id of the skin shown, 0 for none.
    int ShownId() const;
};
