/*
 * Ends a level: pays its gold, records a win and offers a video for more. ShowEnd is the way in
 * and may send the player through PopupRate first, which then calls Show itself. Show pays at once
 * and keeps the amount in _totalGold, which Update multiplies for the button's label and OnReward
 * for the payment. Both ways out set _isLeaving and load the game scene again; the flag keeps a
 * late reward from paying.
 */
#include "game/popups/PopupWin.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/hud/UI_Hud.h"
#include "game/play/LevelPrank.h"
#include "game/popups/PopupAds.h"
#include "game/popups/PopupRate.h"
#include "game/save/EventModels.h"
#include "game/save/GameSave.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(PopupWin, PopupBase, ButtonNoThanks, WinPanel, GoldPanel, TxtGold, TxtGoldButton, TxtDiamond,
                   WinArrow);
REGISTER_UI_ACTION(PopupWin, OnClickReward);
REGISTER_UI_ACTION(PopupWin, OnClickNoThanks);

namespace {
constexpr const char* kShowNoThanks = "ShowNoThanksLater";
}  // namespace

void PopupWin::ShowEnd(GameEnum::EndGameType type) {
    // Without a PopupRate in the scene the win popup opens directly, even if the player never
    // rated; with neither popup nothing opens.
    if (!GameSave::IsRate() && PopupRate::HasInstance()) {
        PopupRate::Instance().Show(type);
    } else if (HasInstance()) {
        Instance().Show(type);
    }
}

void PopupWin::Show(GameEnum::EndGameType type) {
    // Cleared on each opening, or OnReward would refuse the reward of this one.
    _isLeaving = false;
    if (PopupBase) PopupBase->Show();
    if (Pellan::SoundManager* sound = Pellan::SoundManager::Instance()) sound->StopAllMusic();
    Pellan::SoundUtils::Win();
    UI_Hud::Instance().ShowCost(true);

    if (ButtonNoThanks) ButtonNoThanks->SetActive(false);
    StopRoutine(kShowNoThanks);
    StartRoutine(kShowNoThanks, ShowNoThanksLater());

    // A loss pays gold only: no diamond, no level passed and no event play counted.
    if (type == GameEnum::EndGameType::Lose) {
        if (WinPanel) WinPanel->SetActive(false);
        if (TxtGold) TxtGold->SetText(std::to_string(Constants::GoldLose));
        _totalGold = Constants::GoldLose;
        UI_Gold::Instance().UpdateGold(Constants::GoldLose);
    } else {
        if (WinPanel) WinPanel->SetActive(true);
        if (TxtGold) TxtGold->SetText(std::to_string(Constants::GoldWin));
        if (TxtDiamond) TxtDiamond->SetText(std::to_string(Constants::DiamondWin));
        _totalGold = Constants::GoldWin;
        UI_Gold::Instance().UpdateGold(Constants::GoldWin);
        UI_Diamond::Instance().UpdateDiamond(Constants::DiamondWin);
        // The level id is read before PassLevel moves the zone on, so it names the level just
        // played.
        const int zone = ZoneModels::GetData().CurrentZoneId;
        ZoneModels::PassLevel(zone, ZoneModels::GetLevelId(zone));
        CheckEventGame();
    }
    LevelPrank::ResetJoystick();
    LoadCollapOrMrec();
    ZoneModels::ResetZoneLevelPlayAds();
}

engine::Routine PopupWin::ShowNoThanksLater() {
    co_await engine::WaitForSeconds(NoThanksDelay);
    if (ButtonNoThanks) ButtonNoThanks->SetActive(true);
}

void PopupWin::Update() {
    if (!PopupBase || !PopupBase->IsShow || !TxtGoldButton) return;
    // Without an arrow the factor is 1. With _totalGold at 400 and the arrow at 3, the label reads
    // 1200, which comes on top of the 400 paid on opening.
    const int multiplier = WinArrow ? WinArrow->Value() : 1;
    TxtGoldButton->SetText(std::to_string(_totalGold * multiplier));
}

void PopupWin::OnClickReward() {
    // The facade outlives the scene: its handler must not reach a popup the reload destroyed.
    engine::Ref<PopupWin> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::WinReward, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupWin::OnReward(int id) {
    // A reward for another placement, or a second one while the scene is being left, pays nothing.
    if (id != AdsRewardID::WinReward || !PopupBase || !PopupBase->IsShow || _isLeaving) return;
    // Set before anything is paid: the popup stays shown until the scene reloads, so IsShow alone
    // would let a second reward through.
    _isLeaving = true;
    HideMrec();
    // Stopped before its value is read, so the arrow rests on the multiplier that is paid and the
    // label keeps showing that sum.
    if (WinArrow) WinArrow->StopTween();
    const int multiplier = WinArrow ? WinArrow->Value() : 1;
    UI_Gold::Instance().UpdateGold(_totalGold * multiplier);
    UI_Diamond::Instance().UpdateDiamond(Constants::DiamondBonusVideoAds);
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}

void PopupWin::OnClickNoThanks() {
    // A video reward that arrives after declining is refused by OnReward through this flag.
    _isLeaving = true;
    HideMrec();
    PopupAds::DestroyCollap();
    AdsManager::Instance().ShowInter();
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}

void PopupWin::LoadCollapOrMrec() {
    PopupAds::LoadCollapOrMrec();
}

void PopupWin::HideMrec() {
    PopupAds::HideMrec();
}

void PopupWin::CheckEventGame() {
    // MapId is a plain int, hence the cast of the enum value.
    if (GameContext::MapId == static_cast<int>(GameEnum::MapType::EventGame)) EventModels::UpdateNumberPlay();
}
