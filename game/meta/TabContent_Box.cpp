/*
 * Drives the box shop's selection and action panel from the saved ownership data. Init hands each
 * slot its catalogue row and this tab; Click then makes one slot current, previews its box and
 * picks the panel to show. Equip, buy and watch change BoxModels first, then run Init and Click so
 * that the screen is redrawn from the new data. Init puts the preview back to the equipped box, so
 * Click has to follow it.
 */
#include "game/meta/TabContent_Box.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/meta/BoxSlot.h"
#include "game/meta/ShopGrants.h"
#include "game/save/BoxModels.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(TabContent_Box, BuyPanel, TxtCost, TxtWatchAds, ButtonEquip, ButtonEquipped, BoxList, BoxShowList);
REGISTER_UI_ACTION(TabContent_Box, OnClickEquip);
REGISTER_UI_ACTION(TabContent_Box, OnClickBuy);
REGISTER_UI_ACTION(TabContent_Box, OnClickWatch);

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void TabContent_Box::HidePanels() {
    SetShown(BuyPanel, false);
    SetShown(ButtonEquip, false);
    SetShown(ButtonEquipped, false);
}

void TabContent_Box::Show() {
    HidePanels();
    UnClickAllSlots();
    Init();
}

void TabContent_Box::Init() {
    ShowBoxById(BoxModels::GetData().EquipId);
    const auto& rows = BoxModels::DataList();
    if (BoxList.size() < rows.size()) {
        engine::Log::Error("Shop: " + std::to_string(BoxList.size()) + " box slots for " + std::to_string(rows.size()) +
                           " boxes");
    }
    // The shorter list sets the limit: with 8 rows and 6 slots, the first 6 rows get a slot and
    // the error above is logged. Spare slots are left as they were.
    const std::size_t count = std::min(rows.size(), BoxList.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (BoxList[i]) BoxList[i]->Config(rows[i], *this);
    }
}

void TabContent_Box::ShowBoxById(int id) {
    for (const auto& preview : BoxShowList) SetShown(preview, false);
    if (id >= 0 && id < static_cast<int>(BoxShowList.size())) SetShown(BoxShowList[static_cast<std::size_t>(id)], true);
}

void TabContent_Box::Click(BoxSlot& slot) {
    _currentSlot.Reset(&slot);
    HidePanels();
    const ::BoxConfig& config = slot.BoxConfig;
    ShowBoxById(config.Id);
    // Ownership is decided before price: an owned box offers equip, or the equipped mark when its
    // id is EquipId, and the cost and video texts stay untouched.
    if (BoxModels::IsBuy(config.Id)) {
        SetShown(BoxModels::GetData().EquipId == config.Id ? ButtonEquipped : ButtonEquip, true);
        return;
    }
    SetShown(BuyPanel, true);
    if (TxtCost) TxtCost->SetText(std::to_string(config.Gold));
    if (TxtWatchAds) {
        // A missing owner record counts as no videos watched, so a box that needs 3 reads "0/3".
        const auto* owner = BoxModels::GetOwner(config.Id);
        TxtWatchAds->SetText(std::to_string(owner ? owner->NumberWatchAds : 0) + "/" +
                             std::to_string(config.NumberWatchAds));
    }
}

void TabContent_Box::UnClickAllSlots() {
    for (const auto& slot : BoxList) {
        if (slot) slot->UnClick();
    }
}

void TabContent_Box::OnClickEquip() {
    BoxSlot* current = CurrentSlot();
    if (!current) return;
    BoxModels::Equip(current->BoxConfig.Id);
    Init();
    Click(*current);
}

void TabContent_Box::OnClickBuy() {
    BoxSlot* current = CurrentSlot();
    if (!current) return;
    // A copy, not a reference: Init runs Config on the slots again, and the price and id used
    // below must stay those of the box being paid for.
    const ::BoxConfig config = current->BoxConfig;
    if (GameModels::GetData().Gold < config.Gold) {
        ShopGrants::ShowNotEnough(GameEnum::ItemType::Gold);
        return;
    }
    BoxModels::Buy(config.Id);
    UI_Gold::Instance().UpdateGold(-config.Gold);
    Init();
    Click(*current);
    ShopGrants::ShowReward(GameEnum::ItemType::Box, config.Id);
}

void TabContent_Box::OnClickWatch() {
    BoxSlot* current = CurrentSlot();
    if (!current) return;
    const int id = current->BoxConfig.Id;
    engine::Ref<TabContent_Box> self(this);
    // The shop's own placement code on either tab.
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BuySkin, [self, id](int code) {
        if (self) self->OnWatched(code, id);
    });
}

void TabContent_Box::OnWatched(int code, int id) {
    if (code != AdsRewardID::BuySkin) return;
    BoxModels::WatchAds(id);
    Init();
    // The slot is found by id because the selection may have moved since the video was asked for;
    // Click brings it back to the box the video counted toward.
    if (BoxSlot* slot = GetBoxSlot(id)) Click(*slot);
    UI_Diamond::Instance().UpdateDiamond(1);
    if (BoxModels::IsBuy(id)) ShopGrants::ShowReward(GameEnum::ItemType::Box, id);
}

BoxSlot* TabContent_Box::GetBoxSlot(int id) const {
    for (const auto& slot : BoxList) {
        if (slot && slot->Tab && slot->BoxConfig.Id == id) return slot.Get();
    }
    return nullptr;
}
