#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/save/DailyRewardModels.h"

// One day of the daily reward: its gold and diamonds, and whether it is locked, open (it
// pulses; a press claims it) or claimed. The locked day right after a claimed one offers a
// rewarded video that opens and claims it at once.
class DailyRewardSlot : public Pellan::MonoBase, public engine::IPointerDownHandler {
public:
    // --- set in the scene ---
    engine::Ref<engine::Image> MainImage;
    engine::Ref<engine::GameObject> GoldPanel;
    engine::Ref<engine::GameObject> DiamondPanel;
    engine::Ref<engine::GameObject> ClaimPanel;
    engine::Ref<engine::Text> TxtGold;
    engine::Ref<engine::Text> TxtDiamond;
    engine::Ref<engine::Text> TxtDay;
    engine::Ref<engine::GameObject> ButtonWatchAds;
    engine::Ref<engine::GameObject> Active;
    engine::Sprite LockSprite;
    engine::Sprite CurrentSprite;
    engine::Sprite ClaimSprite;

    // --- set by Config: the day's row ---
    const DailyRewardConfig* C = nullptr;

    static constexpr float PulseSeconds = 0.3f;
    static constexpr float SlotPulseScale = 1.1f, WatchPulseScale = 1.2f;

    void Config(const DailyRewardConfig& c);
    void OnPointerDown(const engine::PointerEventData& e) override;
    // Bound to ButtonWatchAds.
    void OnClickWatch();

    // --- state, read by tests ---
    bool IsPulsing() const { return _pulse.IsActive(); }
    bool IsWatchPulsing() const { return _watchPulse.IsActive(); }

private:
    void Claim();
    void OnReward(int id);

    engine::Tween _pulse;
    engine::Tween _watchPulse;
};
