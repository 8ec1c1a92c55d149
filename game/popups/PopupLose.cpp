/*
 * Runs the popup shown after a death, from opening to one of its two ways out. Show silences the
 * music, brings up the currency displays and the advertisement, and reports the loss. From there a
 * rewarded video leads through OnClick to OnReward, which revives the player in the running scene,
 * while OnClickNoThanks loads the scene again. Both ways take down the rectangle and the
 * collapsible banner that Show may have put up.
 */
#include "game/popups/PopupLose.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/ads/GameAnalytic.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Hud.h"
#include "game/play/LevelPrank.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupAds.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(PopupLose, PopupBase);
REGISTER_UI_ACTION(PopupLose, OnClick);
REGISTER_UI_ACTION(PopupLose, OnClickNoThanks);

void PopupLose::Show() {
    if (PopupBase) PopupBase->Show();
    if (Pellan::SoundManager* sound = Pellan::SoundManager::Instance()) sound->StopAllMusic();
    Pellan::SoundUtils::Lose();
    UI_Hud::Instance().ShowCost(true);
    LoadCollapOrMrec();
    // The loss is reported for the zone's current level, read from the save at this moment.
    const int zone = ZoneModels::GetData().CurrentZoneId;
    GameAnalytic::Lose(zone, ZoneModels::GetLevelId(zone));
    ZoneModels::ResetZoneLevelPlayAds();
}

void PopupLose::Hide() {
    if (PopupBase) PopupBase->Exit();
    UI_Hud::Instance().ShowCost(false);
}

void PopupLose::OnClick() {
    // The Ref lets the callback notice that the popup was destroyed while the video ran.
    engine::Ref<PopupLose> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::Revive, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupLose::OnReward(int id) {
    // A reward for another placement, or a second one after the popup closed, pays nothing.
    if (id != AdsRewardID::Revive || !PopupBase || !PopupBase->IsShow) return;
    HideMrec();
    PopupAds::DestroyCollap();
    if (P_Controller::HasInstance()) P_Controller::Instance().Reborn();
    UI_Diamond::Instance().UpdateDiamond(Constants::DiamondBonusVideoAds);
    // Show stopped all music, and play goes on in the same scene, so the music has to be started
    // again here.
    Pellan::SoundUtils::MusicGame();
    // Closing comes last: the check at the top needs the popup still shown, and once it is closed
    // a repeated reward stops there.
    Hide();
}

void PopupLose::OnClickNoThanks() {
    if (PopupBase) PopupBase->Exit();
    LevelPrank::ResetJoystick();
    HideMrec();
    PopupAds::DestroyCollap();
    AdsManager::Instance().ShowInter();
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}

void PopupLose::LoadCollapOrMrec() {
    PopupAds::LoadCollapOrMrec();
}

void PopupLose::HideMrec() {
    PopupAds::HideMrec();
}
