/*
 * Draws one day of the daily reward from its row and the saved progress, and pays the day out.
 * Config picks one of three states (open, claimed, locked) and may be run again at any time, since
 * a claim redraws the whole popup through PopupDailyReward::Init. A press and a finished video
 * both end in Claim, which does not check whether the day is open, so each caller must do that
 * first.
 */
#include "game/meta/DailyRewardSlot.h"

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/StringUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/meta/MetaGrant.h"
#include "game/meta/PopupDailyReward.h"

REGISTER_COMPONENT(DailyRewardSlot, MainImage, GoldPanel, DiamondPanel, ClaimPanel, TxtGold, TxtDiamond, TxtDay,
                   ButtonWatchAds, Active, LockSprite, CurrentSprite, ClaimSprite);
REGISTER_UI_ACTION(DailyRewardSlot, OnClickWatch);

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool status) {
    if (object) object->SetActive(status);
}
// Swings between the current scale and the given one without end, so the stored tween has to be
// killed to stop it.
engine::Tween Pulse(engine::Transform& t, float scale) {
    return engine::Tweens::Scale(t, scale, DailyRewardSlot::PulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
}  // namespace

void DailyRewardSlot::Config(const DailyRewardConfig& c) {
    // Only the address is kept, so the row must outlive the slot's use of it.
    C = &c;
    Show(GoldPanel, false);
    Show(DiamondPanel, false);
    Show(ClaimPanel, false);
    Show(ButtonWatchAds, false);
    Show(Active, false);
    // A watch button that comes back starts its pulse afresh.
    _watchPulse.Kill();
    if (ButtonWatchAds) ButtonWatchAds->transform().SetLocalScale({1.f, 1.f, 1.f});

    if (TxtDay) TxtDay->SetText("Day" + std::to_string(c.Day));
    if (c.Gold > 0) {
        Show(GoldPanel, true);
        if (TxtGold) TxtGold->SetText(Pellan::StringUtils::FormatCurrency(c.Gold));
    }
    if (c.Diamond > 0) {
        Show(DiamondPanel, true);
        if (TxtDiamond) TxtDiamond->SetText(Pellan::StringUtils::FormatCurrency(c.Diamond));
    }

    if (DailyRewardModels::IsCanClaim(c.Day)) {
        Show(Active, true);
        if (MainImage) MainImage->sprite = CurrentSprite;
        _pulse.Kill(true);
        _pulse = Pulse(transform(), SlotPulseScale);
    } else if (DailyRewardModels::IsClaimed(c.Day)) {
        if (MainImage) MainImage->sprite = ClaimSprite;
        Show(ClaimPanel, true);
    } else {
        if (MainImage) MainImage->sprite = LockSprite;
        // With DayIndex 3 and day 3 claimed, only the slot of day 4 offers the video; while day 3
        // is unclaimed no slot does.
        if (c.Day == DailyRewardModels::GetData().DayIndex + 1 && DailyRewardModels::IsClaimed(c.Day - 1)) {
            Show(ButtonWatchAds, true);
            if (ButtonWatchAds) _watchPulse = Pulse(ButtonWatchAds->transform(), WatchPulseScale);
        }
    }
}

void DailyRewardSlot::OnPointerDown(const engine::PointerEventData&) {
    if (C && DailyRewardModels::IsCanClaim(C->Day)) Claim();
}

void DailyRewardSlot::Claim() {
    if (!C) return;
    const DailyRewardConfig& c = *C;
    DailyRewardModels::Claim(c.Day);
    // The redraw comes after the day is marked, so this slot turns to its claimed picture and the
    // next day's slot can find its predecessor claimed.
    if (PopupDailyReward::HasInstance()) PopupDailyReward::Instance().Init();
    // The pulse stops where it is; the slot goes back to its own size.
    _pulse.Kill();
    transform().SetLocalScale({1.f, 1.f, 1.f});

    using GameEnum::ItemType;
    std::vector<MetaGrantEntry> shown;
    if (c.Gold > 0) shown.push_back({ItemType::Gold, c.Gold});
    if (c.Diamond > 0) shown.push_back({ItemType::Diamond, c.Diamond});
    if (!shown.empty()) MetaGrant::Show(shown);
    if (c.Gold > 0 && UI_Gold::HasInstance()) UI_Gold::Instance().UpdateGold(c.Gold);
    if (c.Diamond > 0 && UI_Diamond::HasInstance()) UI_Diamond::Instance().UpdateDiamond(c.Diamond);
}

void DailyRewardSlot::OnClickWatch() {
    // The video may finish after this slot is gone, so the handler checks a Ref rather than
    // relying on a bare pointer.
    engine::Ref<DailyRewardSlot> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::DailyReward, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void DailyRewardSlot::OnReward(int id) {
    if (id != AdsRewardID::DailyReward || !C) return;
    // Only the day the video was offered for: a second reward of the same video, or one that
    // comes after the day opened by itself, neither opens another day nor pays again.
    if (C->Day != DailyRewardModels::GetData().DayIndex + 1 || DailyRewardModels::IsClaimed(C->Day)) return;
    // The day has to open before it is claimed. NextDay takes no day number, which is why the
    // check above ties the reward to DayIndex + 1.
    DailyRewardModels::NextDay();
    Claim();
}
