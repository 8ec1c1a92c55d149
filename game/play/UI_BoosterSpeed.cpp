/*
 * Runs a button that starts the speed booster, paid from the saved stock or from a rewarded
 * video's grant. The stock decides both what Config shows and which way OnClick goes.
 */
#include "game/play/UI_BoosterSpeed.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/play/UI_ButtonBooster.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/BoosterModels.h"

REGISTER_COMPONENT(UI_BoosterSpeed, IsHome, Hand, VideoIcon, TxtNumberBooster, PanelNumber);
REGISTER_UI_ACTION(UI_BoosterSpeed, OnClick);

void UI_BoosterSpeed::Start() {
    Config();
}

void UI_BoosterSpeed::OnEnable() {
    if (!IsHome) Config();
}

void UI_BoosterSpeed::Config() {
    const bool inStock = BoosterModels::GetData().NumberSpeed > 0;
    if (VideoIcon) VideoIcon->SetActive(!inStock);
    // The hand is touched only in the start menu, where it shows while the stock is empty.
    if (IsHome && Hand) Hand->SetActive(!inStock);
    if (!TxtNumberBooster) return;
    if (inStock) {
        TxtNumberBooster->SetText(IsHome ? "Booster" : "Speed");
    } else {
        TxtNumberBooster->SetText(BoosterModels::MaxBoosterSpeed == 1
                                      ? std::string("GET")
                                      : "FREE +" + std::to_string(BoosterModels::MaxBoosterSpeed));
    }
}

void UI_BoosterSpeed::OnClick() {
    if (BoosterModels::GetData().NumberSpeed > 0) {
        Use();
        return;
    }
    engine::Ref<UI_BoosterSpeed> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BoosterSpeed, [self](int id) {
        // Nothing is granted when the id is another one or the button no longer exists.
        if (id != AdsRewardID::BoosterSpeed || !self) return;
        BoosterModels::UpdateBoosterSpeed(BoosterModels::MaxBoosterSpeed);
        self->Use();
    });
}

void UI_BoosterSpeed::Use() {
    // The booster must start before one is spent; if it does not, the stock stays and play is not
    // started.
    if (!UI_ButtonBooster::StartSpeed()) return;
    BoosterModels::UpdateBoosterSpeed(-1);
    // Comes after the spending, so using the last one switches the label to the video offer.
    Config();
    Play();
}

void UI_BoosterSpeed::Play() {
    if (IsHome && UI_ButtonTouchToPlay::HasInstance()) UI_ButtonTouchToPlay::Instance().OnClick();
}
