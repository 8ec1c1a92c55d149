#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/save/ZoneModels.h"

// A zone of the zone list: its progress and, while it is locked, what opens it. A tap enters
// an unlocked zone, and asks a locked one for a rewarded video: one more toward unlocking it,
// or one level of a play-with-ad zone.
class ZoneSlot : public Pellan::MonoBase, public engine::IPointerClickHandler {
public:
    // --- set in the scene ---
    int ZoneId = 0;
    engine::Ref<engine::Text> TxtLevel;
    // Locked, unlocked by videos.
    engine::Ref<engine::GameObject> LockPanel;
    // Locked, one level per video.
    engine::Ref<engine::GameObject> LockPlayPanel;
    engine::Ref<engine::Text> TxtWatchAds;
    // Its text holds "[d]" where the number of videos goes.
    engine::Ref<engine::Text> TxtDescription;

    // The lock check, then the level text.
    void Config();
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnClick();

private:
    void CheckLock();
    void SetLevelText();
    void OnReward(int id);

    const ZoneUnlock* _zoneUnlock = nullptr;
};
