#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/save/EventModels.h"

// The seasonal event: the progress toward its skin, won by plays on the event map (a claim
// button once reached) or by rewarded videos (a watch button that gives the skin on the last).
class PopupRewardEvent : public Pellan::SingletonGame<PopupRewardEvent> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    int RewardId = 0;  // the event shown
    engine::Ref<engine::GameObject> PanelRequire;
    engine::Ref<engine::GameObject> ButtonClaim;
    engine::Ref<engine::GameObject> ButtonWatchAds;
    engine::Ref<engine::Text> TxtNumberPlay;
    engine::Ref<engine::Text> TxtNumberWatchAds;
    // A play-based event's title holds "[d]" where its number of plays goes.
    engine::Ref<engine::Text> TxtTitle;

    void Show();
    void Init();
    void OnClickClaim();
    void OnClickWatchAds();
    void Hide();

private:
    void OnReward(int id);

    const EventConfig* _c = nullptr;
};
