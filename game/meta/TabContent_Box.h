#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/TabContent.h"

class BoxSlot;

// The shop's box-skin tab: a slot per box of the catalogue, a preview object per box id, and
// one action panel for the selected box: equip it, buy it for gold, or unlock it with rewarded
// videos. The player's disguise takes the equipped box when play starts.
class TabContent_Box : public Pellan::TabContent {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> BuyPanel;
    // The price in gold.
    engine::Ref<engine::Text> TxtCost;
    engine::Ref<engine::Text> TxtWatchAds;
    engine::Ref<engine::GameObject> ButtonEquip;
    engine::Ref<engine::GameObject> ButtonEquipped;
    // One slot per catalogue row, in catalogue order (at least 6).
    std::vector<engine::Ref<BoxSlot>> BoxList;
    // The preview of each box, indexed by box id.
    std::vector<engine::Ref<engine::GameObject>> BoxShowList;

    void ShowContent() override { Show(); }

    void Show();
    // The preview shows the equipped box; every slot shows its row.
    void Init();
    void Click(BoxSlot& slot);
    void UnClickAllSlots();
    void OnClickEquip();
    void OnClickBuy();
    void OnClickWatch();
    BoxSlot* GetBoxSlot(int id) const;
    // Only the preview of box `id` shown (none for an id outside the list).
    void ShowBoxById(int id);

    BoxSlot* CurrentSlot() const { return _currentSlot.Get(); }

private:
    void HidePanels();
    void OnWatched(int code, int id);

    engine::Ref<BoxSlot> _currentSlot;
};
