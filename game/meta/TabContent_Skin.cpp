/*
 * Runs the skin shop as a cycle of select, act and redraw. Click stores the selected slot in
 * _currentSlot, and the equip, buy and watch buttons act on that slot or do nothing while it is
 * empty. Each action writes to SkinModels, repeats Init and Click so that preview and panel follow
 * the saved state, and ends by re-dressing the player's character. A watched video arrives later
 * through a callback, which carries the skin id instead of relying on the selection.
 */
#include "game/meta/TabContent_Skin.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/hud/UI_Diamond.h"
#include "game/meta/ShopGrants.h"
#include "game/meta/SkinSlot.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Skin.h"
#include "game/save/GameModels.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(TabContent_Skin, BuyPanel, TxtCost, TxtWatchAds, ButtonEquip, ButtonEquipped, EventPanel, Skins,
                   Skin);
REGISTER_UI_ACTION(TabContent_Skin, OnClickEquip);
REGISTER_UI_ACTION(TabContent_Skin, OnClickBuy);
REGISTER_UI_ACTION(TabContent_Skin, OnClickWatch);

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void TabContent_Skin::HidePanels() {
    SetShown(BuyPanel, false);
    SetShown(ButtonEquip, false);
    SetShown(ButtonEquipped, false);
    SetShown(EventPanel, false);
}

void TabContent_Skin::Show() {
    HidePanels();
    UnClickAllSlots();
    Init();
}

void TabContent_Skin::Init() {
    if (Skin) Skin->SetSkin(SkinModels::GetData().EquipId);
    const auto& rows = SkinModels::DataList();
    if (Skins.size() < rows.size()) {
        engine::Log::Error("Shop: " + std::to_string(Skins.size()) + " skin slots for " + std::to_string(rows.size()) +
                           " skins");
    }
    // Rows and slots are paired by position up to the shorter list, so neither index runs past its
    // end: 21 slots and 23 rows leave the last 2 rows without a slot.
    const std::size_t count = std::min(rows.size(), Skins.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Skins[i]) Skins[i]->Config(rows[i], *this);
    }
}

void TabContent_Skin::Click(SkinSlot& slot) {
    _currentSlot.Reset(&slot);
    HidePanels();
    const ::SkinConfig& config = slot.SkinConfig;
    if (Skin) Skin->SetSkin(config.Id);
    // The order of the checks matters: an owned event skin must reach the equip button here,
    // before the event check below would send the player to win it again.
    if (SkinModels::IsBuy(config.Id)) {
        SetShown(SkinModels::GetData().EquipId == config.Id ? ButtonEquipped : ButtonEquip, true);
        return;
    }
    if (config.IsEvent) {
        SetShown(EventPanel, true);
        return;
    }
    SetShown(BuyPanel, true);
    if (TxtCost) TxtCost->SetText(std::to_string(config.Diamond));
    if (TxtWatchAds) {
        const auto* owner = SkinModels::GetOwner(config.Id);
        TxtWatchAds->SetText(std::to_string(owner ? owner->NumberWatchAds : 0) + "/" +
                             std::to_string(config.NumberWatchAds));
    }
}

void TabContent_Skin::UnClickAllSlots() {
    for (const auto& slot : Skins) {
        if (slot) slot->UnClick();
    }
}

void TabContent_Skin::OnClickEquip() {
    SkinSlot* current = CurrentSlot();
    if (!current) return;
    SkinModels::Equip(current->SkinConfig.Id);
    // Init puts the equipped skin on the preview and gives the slots their rows again; Click after
    // it restores the selected slot's preview and swaps the equip button for the equipped mark.
    Init();
    Click(*current);
    // The home menu shows the player's character, and play starts from it without a new scene:
    // it wears what was just equipped.
    DressPlayer();
}

void TabContent_Skin::OnClickBuy() {
    SkinSlot* current = CurrentSlot();
    if (!current) return;
    // Copied so that the price taken and the skin shown as a reward stay the same even though Init
    // configures the slots again in between.
    const ::SkinConfig config = current->SkinConfig;
    if (GameModels::GetData().Diamond < config.Diamond) {
        ShopGrants::ShowNotEnough(GameEnum::ItemType::Diamond);
        return;
    }
    SkinModels::Buy(config.Id);
    UI_Diamond::Instance().UpdateDiamond(-config.Diamond);
    Init();
    Click(*current);
    ShopGrants::ShowReward(GameEnum::ItemType::Skin, config.Id);
    DressPlayer();
}

void TabContent_Skin::OnClickWatch() {
    SkinSlot* current = CurrentSlot();
    if (!current) return;
    const int id = current->SkinConfig.Id;
    // The facade keeps the handler past a scene load: it must not reach a destroyed tab.
    engine::Ref<TabContent_Skin> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BuySkin, [self, id](int code) {
        if (self) self->OnWatched(code, id);
    });
}

void TabContent_Skin::OnWatched(int code, int id) {
    if (code != AdsRewardID::BuySkin) return;
    // The video is recorded before the redraw, so Click shows the new count, or the equip choice
    // if this video completed the unlock. The diamond is added for each accepted video, whether or
    // not it unlocks the skin.
    SkinModels::WatchAds(id);
    Init();
    if (SkinSlot* slot = GetSkinSlot(id)) Click(*slot);
    UI_Diamond::Instance().UpdateDiamond(1);
    if (SkinModels::IsBuy(id)) ShopGrants::ShowReward(GameEnum::ItemType::Skin, id);
    DressPlayer();
}

SkinSlot* TabContent_Skin::GetSkinSlot(int id) const {
    for (const auto& slot : Skins) {
        if (slot && slot->Tab && slot->SkinConfig.Id == id) return slot.Get();
    }
    return nullptr;
}

void TabContent_Skin::DressPlayer() {
    // The shop can be open with no player character present; then there is nobody to dress.
    if (!P_Controller::HasInstance()) return;
    if (P_Skin* skin = P_Controller::Instance().Skin.Get()) skin->EquipSkin();
}
