/*
 * Runs the wheel from the draw to the payout. A free click or a finished video calls Spin, which
 * picks the slot through Draw, turns the wheel to that slot's angle and leaves the payout to
 * OnSpinEnd. _isSpin is set for the whole turn and blocks a second spin as well as Hide.
 * LayoutWheel must have run before a draw, as it fills the lists that Draw picks from; Show does
 * that. A free spin also starts the countdown, whose routine ticks once a second until
 * FreeSpinReturns allows the next one.
 */
#include "game/meta/PopupSpin.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIActions.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/Constants.h"
#include "game/foundation/StringUtils.h"
#include "game/foundation/TimerUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/meta/MetaGrant.h"
#include "game/meta/UI_SpinPrize.h"
#include "game/play/GameManager.h"
#include "game/save/BoxModels.h"
#include "game/save/SkinModels.h"

REGISTER_COMPONENT(PopupSpin, PopupBase, Wheel, Curve, TxtFreeSpin, Slots);
REGISTER_UI_ACTION(PopupSpin, Show);
REGISTER_UI_ACTION(PopupSpin, Hide);
REGISTER_UI_ACTION(PopupSpin, OnClickSpinFree);
REGISTER_UI_ACTION(PopupSpin, OnClickVideo);

using Pellan::TimerUtils;

namespace {
constexpr const char* kCountDown = "CountDown";
}  // namespace

void PopupSpin::Awake() {
    MonoBase::Awake();
    _random = engine::Random::Stream("PopupSpin");
}

void PopupSpin::Start() {
    TimerUtils::DailyGift(Constants::DailyFreeWheelKey, [](const std::string& key) {
        if (key == Constants::DailyFreeWheelKey) WheelModels::CanSpin(true);
    });
}

void PopupSpin::Show() {
    if (PopupBase) PopupBase->Show();
    LayoutWheel();
    VisibleHomeUi(false);
    if (WheelModels::GetData().IsCanSpin) {
        if (TxtFreeSpin) TxtFreeSpin->SetText(FreeSpinText);
    } else {
        CheckCountDown();
    }
    if (UI_SpinPrize::HasInstance()) UI_SpinPrize::Instance().Refresh();
}

void PopupSpin::Hide() {
    if (_isSpin) return;
    VisibleHomeUi(true);
    if (PopupBase) PopupBase->Hide();
}

void PopupSpin::LayoutWheel() {
    _wheelBaseList = Slots;
    _angleIndex = 0;
    std::vector<WheelConfig>& rows = WheelModels::DataList();
    for (std::size_t i = 0; i < Slots.size() && i < rows.size(); ++i) {
        // Null slots use up an angle as well, so slot i always gets _angles[i]: slot 3 stands at
        // 225 degrees. The modulo wraps round if there are more slots than angles.
        const float angle = static_cast<float>(_angles[static_cast<std::size_t>(_angleIndex) % _angles.size()]);
        if (Slots[i]) Slots[i]->Config(rows[i], angle);
        ++_angleIndex;
    }
    // After Config, which may have turned a skin or box prize into diamonds.
    _goldList.clear();
    _diamondList.clear();
    for (const engine::Ref<WheelSlot>& slot : _wheelBaseList) {
        if (!slot || !slot->WheelConfig) continue;
        if (slot->WheelConfig->Type == GameEnum::ItemType::Gold) _goldList.push_back(slot);
        if (slot->WheelConfig->Type == GameEnum::ItemType::Diamond) _diamondList.push_back(slot);
    }
}

void PopupSpin::OnClickSpinFree() {
    if (_isSpin || !WheelModels::GetData().IsCanSpin) return;
    Spin();
    // The switch goes off before CheckCountDown, because that call can end in FreeSpinReturns,
    // which turns it on again.
    WheelModels::CanSpin(false);
    CheckCountDown();
}

void PopupSpin::OnClickVideo() {
    if (_isSpin) return;
    // The facade outlives the scene: its handler must not reach a popup that is gone.
    engine::Ref<PopupSpin> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::LuckyWheel, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupSpin::OnReward(int id) {
    // A reward for another placement, or one that arrives while the wheel turns, spins nothing.
    if (id != AdsRewardID::LuckyWheel || _isSpin) return;
    Spin();
    if (UI_Diamond::HasInstance()) UI_Diamond::Instance().UpdateDiamond(1);
}

WheelSlot* PopupSpin::Draw() {
    std::vector<engine::Ref<WheelSlot>> all;
    for (const engine::Ref<WheelSlot>& slot : _wheelBaseList)
        if (slot) all.push_back(slot);
    // Up to 70 draws from the gold slots, above 70 and up to 85 from the diamond slots, and the
    // rest, an exact 0 included, from all slots: 42 gives gold, 80 diamonds, 93 any slot. With
    // eight slots laid out, a lone skin slot comes up in 15% / 8 = 1.875% of spins.
    const float r = _random.Range(0.f, 100.f);
    std::vector<engine::Ref<WheelSlot>> group;
    if (r > 0.f && r <= GoldUpTo) {
        group = _goldList;
    } else if (r > GoldUpTo && r <= DiamondUpTo) {
        group = _diamondList;
    } else {
        group = all;
    }
    std::erase_if(group, [](const engine::Ref<WheelSlot>& s) { return !s; });
    if (group.empty()) group = all;  // a group the layout left empty
    if (group.empty()) return nullptr;
    _random.ShuffleByKeys(group);
    return group[static_cast<std::size_t>(_random.Range(0, static_cast<int>(group.size())))].Get();
}

void PopupSpin::Spin() {
    if (_isSpin) return;
    WheelSlot* chosen = Draw();
    if (!chosen) return;
    _isSpin = true;
    engine::Ref<WheelSlot> slot(chosen);
    engine::Ref<PopupSpin> self(this);
    // Both references are checked again when the turn ends, since the popup or the slot may be
    // gone by then.
    const auto done = [self, slot] {
        if (self && slot) self->OnSpinEnd(*slot);
    };
    if (!Wheel) {
        done();
        return;
    }
    // The end angle is whole turns less the slot's own angle: for a slot at 90 degrees, 2520 - 90
    // = 2430, which is six turns and 270 degrees, and 270 + 90 closes the circle. FastBeyond360
    // keeps the full turns instead of taking the short way.
    _spin = engine::Tweens::LocalRotate(*Wheel, {0.f, 0.f, SpinDegrees - chosen->Angle}, SpinSeconds,
                                        engine::RotateMode::FastBeyond360)
                .SetEase(Curve)
                .OnComplete(done);
}

void PopupSpin::OnSpinEnd(WheelSlot& slot) {
    _isSpin = false;
    // Counted before the refresh, so that the milestone slots compare against a total that
    // includes this spin.
    WheelModels::AddNumberWheel();
    if (UI_SpinPrize::HasInstance()) UI_SpinPrize::Instance().Refresh();
    if (!slot.WheelConfig) return;
    const WheelConfig& row = *slot.WheelConfig;
    using GameEnum::ItemType;
    switch (row.Type) {
        case ItemType::Diamond:
            MetaGrant::Show({{ItemType::Diamond, row.Amount}});
            if (UI_Diamond::HasInstance()) UI_Diamond::Instance().UpdateDiamond(row.Amount);
            break;
        case ItemType::Gold:
            MetaGrant::Show({{ItemType::Gold, row.Amount}});
            if (UI_Gold::HasInstance()) UI_Gold::Instance().UpdateGold(row.Amount);
            break;
        case ItemType::Skin:
            SkinModels::Buy(row.DataTemp);
            MetaGrant::Show({{ItemType::Skin, row.DataTemp}});
            // Laid out last: row refers to the slot's own config, which the layout sets again.
            LayoutWheel();
            break;
        case ItemType::Box:
            BoxModels::Buy(row.DataTemp);
            MetaGrant::Show({{ItemType::Box, row.DataTemp}});
            LayoutWheel();
            break;
    }
}

// --- the free spin's countdown ---------------------------------------------------------------

void PopupSpin::CheckCountDown() {
    engine::Ref<PopupSpin> self(this);
    TimerUtils::CountDownTime(
        Constants::SpinFreeTimeKey, Constants::TimeSpinFreeKey,
        [self](const std::string& key, int remaining) {
            if (!self || key != Constants::SpinFreeTimeKey) return;
            if (remaining <= 0) {
                self->FreeSpinReturns();
                return;
            }
            if (remaining > Constants::TimeSpinFreeKey) {
                // Started in the future: the clock was set back. Count from now.
                TimerUtils::ResetCountDown(Constants::SpinFreeTimeKey);
                // A wait of 30 minutes is 1800 seconds; with the clock set back ten minutes right
                // after the spin it would read 2400, and is cut to 1800.
                remaining = Constants::TimeSpinFreeKey;
            }
            self->_timeFreeSpin = remaining;
            self->ShowTime();
            // Opening the popup again during the wait comes through here. Without this stop, two
            // routines would both lower _timeFreeSpin and the time would run at double speed.
            self->StopRoutine(kCountDown);
            self->StartRoutine(kCountDown, self->CountDownRoutine());
        },
        [self](const std::string& key) {
            if (self && key == Constants::SpinFreeTimeKey) self->FreeSpinReturns();
        });
}

engine::Routine PopupSpin::CountDownRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(1.f);
        --_timeFreeSpin;
        ShowTime();
        if (_timeFreeSpin <= 0) {
            FreeSpinReturns();
            co_return;
        }
    }
}

void PopupSpin::ShowTime() {
    if (TxtFreeSpin) TxtFreeSpin->SetText(Pellan::StringUtils::ConvertSecondTo_H_M_S(_timeFreeSpin));
}

void PopupSpin::FreeSpinReturns() {
    // Stopped first, so that no later tick writes a time over the text.
    StopRoutine(kCountDown);
    if (TxtFreeSpin) TxtFreeSpin->SetText(FreeSpinText);
    WheelModels::CanSpin(true);
    TimerUtils::DeleteCountDown(Constants::SpinFreeTimeKey);
}

void PopupSpin::VisibleHomeUi(bool status) {
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(status);
}
