#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/DailyRewardSlot.h"

// The seven-day reward: one more day opens on the first visit of each local calendar day,
// whatever the days skipped; an open day is claimed with a tap, and the day after the last
// claimed one opens early for a rewarded video. The program runs once.
//
// The day mark follows the once-a-day rule of TimerUtils::DailyGift: a clock set forward opens
// one day (as a real day would), and a clock set back opens nothing until the date passes the
// stored mark again, so toggling the date pays no extra day.
class PopupDailyReward : public Pellan::SingletonGame<PopupDailyReward> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    // Slot i shows day i + 1.
    std::vector<engine::Ref<DailyRewardSlot>> Slots;

    // The day check of the popup's first frame and of every press of the home button.
    static void CheckDay();

    void Start() override;
    void Show();
    void Init();
    void Hide();
};
