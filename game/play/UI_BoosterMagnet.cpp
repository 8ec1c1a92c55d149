/*
 * Runs a button that spends a magnet of the saved stock or first earns some through a rewarded
 * video. OnClick chooses between the two, both ways end in Use, and Config redraws the label from
 * the stock.
 */
#include "game/play/UI_BoosterMagnet.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/play/UI_ButtonBooster.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/BoosterModels.h"

REGISTER_COMPONENT(UI_BoosterMagnet, IsHome, VideoIcon, TxtNumberBooster, PanelNumber);
REGISTER_UI_ACTION(UI_BoosterMagnet, OnClick);

void UI_BoosterMagnet::Start() {
    Config();
}

void UI_BoosterMagnet::OnEnable() {
    if (!IsHome) Config();
}

void UI_BoosterMagnet::Config() {
    const bool inStock = BoosterModels::GetData().NumberMagnet > 0;
    if (VideoIcon) VideoIcon->SetActive(!inStock);
    if (!TxtNumberBooster) return;
    if (inStock) {
        TxtNumberBooster->SetText(IsHome ? "Booster" : "Magnet");
    } else {
        // A grant of 1 reads "GET"; a grant of 3 would read "FREE +3".
        TxtNumberBooster->SetText(BoosterModels::MaxBoosterMagnet == 1
                                      ? std::string("GET")
                                      : "FREE +" + std::to_string(BoosterModels::MaxBoosterMagnet));
    }
}

void UI_BoosterMagnet::OnClick() {
    if (BoosterModels::GetData().NumberMagnet > 0) {
        Use();
        return;
    }
    // The video ends later, when the button may be gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<UI_BoosterMagnet> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BoosterMagnet, [self](int id) {
        if (id != AdsRewardID::BoosterMagnet || !self) return;
        BoosterModels::UpdateBoosterMagnet(BoosterModels::MaxBoosterMagnet);
        // The grant comes before Use, which takes one back: from 0, a grant of 1 ends at 0 again.
        self->Use();
    });
}

void UI_BoosterMagnet::Use() {
    // Nothing is spent on a scene without a player to carry the magnet.
    if (!UI_ButtonBooster::StartMagnet()) return;
    BoosterModels::UpdateBoosterMagnet(-1);
    Config();
    Play();
}

void UI_BoosterMagnet::Play() {
    if (IsHome && UI_ButtonTouchToPlay::HasInstance()) UI_ButtonTouchToPlay::Instance().OnClick();
}
