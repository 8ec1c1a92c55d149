/*
 * Runs the popup shown when the level's time is up. Show stops the music, shows the currency
 * displays and starts the wait for the decline button. A rewarded video goes through OnClick to
 * OnReward, which adds time and resumes the level; declining hands over to PopupWin::ShowEnd as a
 * loss.
 */
#include "game/popups/PopupTimeUp.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Hud.h"
#include "game/hud/UI_TimerGame.h"
#include "game/popups/PopupWin.h"

REGISTER_COMPONENT(PopupTimeUp, PopupBase, ButtonNoThanks);
REGISTER_UI_ACTION(PopupTimeUp, OnClick);
REGISTER_UI_ACTION(PopupTimeUp, OnClickNoThanks);

namespace {
constexpr const char* kShowNoThanks = "ShowNoThanksLater";
}  // namespace

void PopupTimeUp::Show() {
    if (PopupBase) PopupBase->Show();
    if (Pellan::SoundManager* sound = Pellan::SoundManager::Instance()) sound->StopAllMusic();
    Pellan::SoundUtils::TimeUp();
    UI_Hud::Instance().ShowCost(true);
    // Keeps a single wait running when the popup opens again before the last one ended.
    StopRoutine(kShowNoThanks);
    StartRoutine(kShowNoThanks, ShowNoThanksLater());
}

engine::Routine PopupTimeUp::ShowNoThanksLater() {
    co_await engine::WaitForSeconds(NoThanksDelay);
    if (ButtonNoThanks) ButtonNoThanks->SetActive(true);
}

void PopupTimeUp::Hide() {
    if (PopupBase) PopupBase->Exit();
    UI_Hud::Instance().ShowCost(false);
}

void PopupTimeUp::OnClick() {
    // The Ref turns empty if the popup is destroyed before the video ends, and the reward is then
    // dropped.
    engine::Ref<PopupTimeUp> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::TimeUp, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupTimeUp::OnReward(int id) {
    // A reward for another placement, or a second one after the popup closed, pays nothing.
    if (id != AdsRewardID::TimeUp || !PopupBase || !PopupBase->IsShow) return;
    UI_TimerGame::Instance().AddTime(Constants::AddTimeUpKey);
    UI_Diamond::Instance().UpdateDiamond(Constants::DiamondBonusVideoAds);
    Pellan::SoundUtils::MusicGame();
    // Last, because the check above relies on the popup being shown; closing it is what stops a
    // second payment.
    Hide();
}

void PopupTimeUp::OnClickNoThanks() {
    // Hide is not used here: it would switch off the currency displays, which the win popup shows
    // as well.
    if (PopupBase) PopupBase->Exit();
    PopupWin::ShowEnd(GameEnum::EndGameType::Lose);
}
