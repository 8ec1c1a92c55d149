#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/TabContent.h"

class P_Skin;
class SkinSlot;

// The shop's character-skin tab: a slot per skin of the catalogue, the preview character, and
// one action panel for the selected skin: equip it, buy it for diamonds, unlock it with
// rewarded videos, or (an event's skin) win it in the event.
class TabContent_Skin : public Pellan::TabContent {
public:
    // --- set in the scene ---
    // The price and watch-video buttons.
    engine::Ref<engine::GameObject> BuyPanel;
    // The price in diamonds.
    engine::Ref<engine::Text> TxtCost;
    // The videos watched toward the skin, "/", the videos it needs.
    engine::Ref<engine::Text> TxtWatchAds;
    engine::Ref<engine::GameObject> ButtonEquip;
    // The mark of the equipped skin.
    engine::Ref<engine::GameObject> ButtonEquipped;
    // An event's skin not owned: where to win it.
    engine::Ref<engine::GameObject> EventPanel;
    // One slot per catalogue row, in catalogue order (at least 21).
    std::vector<engine::Ref<SkinSlot>> Skins;
    // The preview character.
    engine::Ref<P_Skin> Skin;

    // Each time the tab opens.
    void ShowContent() override { Show(); }

    // Panels hidden, no slot selected, then Init.
    void Show();
    // The preview wears the equipped skin; every slot shows its row.
    void Init();
    // Selects `slot`: previews its skin and shows the action its state allows.
    void Click(SkinSlot& slot);
    void UnClickAllSlots();
    // The action panel's buttons, on the selected skin.
    void OnClickEquip();
    void OnClickBuy();
    void OnClickWatch();
    // The slot whose row has id `id`; nullptr when none.
    SkinSlot* GetSkinSlot(int id) const;

    // The selected slot; nullptr when none was tapped yet.
    SkinSlot* CurrentSlot() const { return _currentSlot.Get(); }

private:
    void HidePanels();
    void OnWatched(int code, int id);
    // Re-dresses the player's character in the equipped skin.
    static void DressPlayer();

    engine::Ref<SkinSlot> _currentSlot;
};
