#pragma once

#include <vector>

#include "game/foundation/GameEnum.h"
#include "game/save/ZorvConfig.h"

// A seasonal event of the catalogue. Its prize is earned by wins on the event map or by
// watched advertisements; 0 in one of the two counts means that way does not apply.
struct EventConfig {
    int Id = 0;
    GameEnum::ItemType ItemType = GameEnum::ItemType::Skin;
    int DataId = 0;  // skin id of the prize
    int NumberPlay = 0;
    int NumberWatchAds = 0;
    bool IsActive = false;  // the running event; the catalogue marks at most one
};

// The seasonal events and the player's progress toward their prizes. No clock is involved:
// the catalogue decides which event runs.
class EventModels {
public:
    static const std::vector<EventConfig>& DataList();

    static const EventConfig* GetEventConfig(int id);
    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static EventOwner* GetOwner(int id);
    static bool IsClaim(int id);
    static bool IsActive();
    // Counts one win on the event map for the active event. Saves (not without an active event).
    static void UpdateNumberPlay();
    // Counts one watched advertisement for the active event and gives its prize once enough
    // were watched. Saves (not without an active event).
    static void UpdateNumberWatchAds();
    // Marks the event claimed when its requirement is met. Saves when the event has progress.
    static void Claim(int id);

    static ::EventData& GetData();

private:
    static const EventConfig* ActiveEvent();
};
