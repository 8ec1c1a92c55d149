/*
 * Starts the player's magnet or speed booster, either from a key press or after a rewarded video.
 * Both ways end in the static StartMagnet and StartSpeed, which find the booster component through
 * P_Controller. The click handlers only ask for the video; the rest happens in the callback, once
 * the reward id comes back.
 */
#include "game/play/UI_ButtonBooster.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Magnet.h"
#include "game/play/P_Speed.h"

REGISTER_COMPONENT(UI_ButtonBooster, ButtonMagnet, HandMagnet, MagnetAdsIcon, ButtonSpeed, HandSpeed, SpeedAdsIcon);
REGISTER_UI_ACTION(UI_ButtonBooster, OnClickMagnet);
REGISTER_UI_ACTION(UI_ButtonBooster, OnClickSpeed);

// Checks HasInstance before Instance, so a scene without a player gives a null magnet, an error
// line and false.
bool UI_ButtonBooster::StartMagnet() {
    P_Magnet* magnet = P_Controller::HasInstance() ? P_Controller::Instance().CharacterBoosterMagnet.Get() : nullptr;
    if (!magnet) {
        engine::Log::Error("UI_ButtonBooster: no player magnet to start");
        return false;
    }
    magnet->ActiveMagnet();
    return true;
}

bool UI_ButtonBooster::StartSpeed() {
    P_Speed* speed = P_Controller::HasInstance() ? P_Controller::Instance().CharacterBoosterSpeed.Get() : nullptr;
    if (!speed) {
        engine::Log::Error("UI_ButtonBooster: no player speed booster to start");
        return false;
    }
    speed->ActiveSpeed();
    return true;
}

void UI_ButtonBooster::Update() {
    // With V and B pressed in the same frame only the magnet starts, because B is tested in the
    // else branch.
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) {
        StartMagnet();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
        StartSpeed();
    }
}

void UI_ButtonBooster::OnClickMagnet() {
    // The callback can run after a scene change, so it holds a Ref and tests it before touching
    // the button.
    engine::Ref<UI_ButtonBooster> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BoosterMagnet, [self](int id) {
        if (id != AdsRewardID::BoosterMagnet || !self) return;
        if (self->ButtonMagnet) self->ButtonMagnet->SetActive(false);
        StartMagnet();
    });
}

void UI_ButtonBooster::OnClickSpeed() {
    engine::Ref<UI_ButtonBooster> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::BoosterSpeed, [self](int id) {
        // The button is hidden only past this check, so a video that pays nothing leaves it
        // available.
        if (id != AdsRewardID::BoosterSpeed || !self) return;
        if (self->ButtonSpeed) self->ButtonSpeed->SetActive(false);
        StartSpeed();
    });
}

void UI_ButtonBooster::ShowBoosterFree(GameEnum::BoosterType type) {
    switch (type) {
        case GameEnum::BoosterType::Speed:
            if (HandSpeed) HandSpeed->SetActive(true);
            break;
        case GameEnum::BoosterType::Magnet:
            if (HandMagnet) HandMagnet->SetActive(true);
            break;
        case GameEnum::BoosterType::None:
            break;
    }
}
