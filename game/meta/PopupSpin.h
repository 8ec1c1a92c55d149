#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/WheelSlot.h"

// The lucky wheel: eight prizes, a free spin once a calendar day and again 30 minutes after
// each free spin, and a spin for a rewarded video (with a diamond). The prize is drawn before
// the wheel turns; the wheel then stops with it under the pointer and pays it.
//
// A clock set back while the 30 minutes run does not lengthen the wait: a countdown that
// would show more than 30 minutes starts again from the moment it is seen. A clock set
// forward ends it. Either way the free spin is a switch, never a stock, so nothing is paid
// twice.
class PopupSpin : public Pellan::SingletonGame<PopupSpin> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::Transform> Wheel;
    engine::AnimationCurve Curve;
    engine::Ref<engine::Text> TxtFreeSpin;
    // Slot i shows prize row i.
    std::vector<engine::Ref<WheelSlot>> Slots;

    static constexpr float SpinSeconds = 5.f;
    // Seven full turns before the prize comes under the pointer.
    static constexpr float SpinDegrees = 2520.f;
    static constexpr const char* FreeSpinText = "Free Spin";
    // The chances of the groups, as percentages of a draw from 0 to 100.
    static constexpr float GoldUpTo = 70.f, DiamondUpTo = 85.f;

    void Awake() override;
    // The free spin of a new calendar day.
    void Start() override;

    void Show();
    // Not while the wheel turns.
    void Hide();
    void OnClickSpinFree();
    void OnClickVideo();
    // Draws the prize and turns the wheel to it; pays when it stops.
    void Spin();

    // Lays the prizes out on the wheel (skins and boxes picked anew).
    void LayoutWheel();
    // The draw of a spin: the group by chance, then a slot of it; null without slots.
    WheelSlot* Draw();

    // --- state, read by tests ---
    bool IsSpin() const { return _isSpin; }
    int TimeFreeSpin() const { return _timeFreeSpin; }
    const std::vector<engine::Ref<WheelSlot>>& GoldList() const { return _goldList; }
    const std::vector<engine::Ref<WheelSlot>>& DiamondList() const { return _diamondList; }
    const std::vector<int>& Angles() const { return _angles; }
    engine::RandomStream& RandomStream() { return _random; }

private:
    void CheckCountDown();
    void FreeSpinReturns();
    void ShowTime();
    engine::Routine CountDownRoutine();
    void OnSpinEnd(WheelSlot& slot);
    void OnReward(int id);
    static void VisibleHomeUi(bool status);

    bool _isSpin = false;
    int _angleIndex = 0;
    int _timeFreeSpin = 0;
    std::vector<engine::Ref<WheelSlot>> _wheelBaseList;
    // Slot angles in slot order; round the wheel in 45 degree steps from 0: 1 diamond, box,
    // skin, 1000 gold, 2000 gold, 5 diamonds, 500 gold, 3 diamonds.
    std::vector<int> _angles{90, 270, 0, 225, 45, 135, 315, 180};
    std::vector<engine::Ref<WheelSlot>> _goldList;
    std::vector<engine::Ref<WheelSlot>> _diamondList;
    engine::RandomStream _random;
    engine::Tween _spin;
};
