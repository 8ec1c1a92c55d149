/*
 * Counts wins and watched advertisements for the one catalogue row marked active, and turns enough
 * of them into a claimed prize. Progress sits in an owner entry of the save record, created by the
 * first win or advertisement counted. Claim only decides and stores the flag; the skin itself is
 * handed over in UpdateNumberWatchAds, right after a successful claim. Once an entry is claimed,
 * its counts stay frozen.
 */
#include "game/save/EventModels.h"

#include <algorithm>

#include "game/save/ModelRules.h"
#include "game/save/SkinModels.h"
#include "game/save/ZorvRecord.h"

const std::vector<EventConfig>& EventModels::DataList() {
    static const std::vector<EventConfig> rows = {
        {0, GameEnum::ItemType::Skin, 16, 5, 0, false},
        {1, GameEnum::ItemType::Skin, 17, 0, 2, true},
    };
    return rows;
}

const EventConfig* EventModels::GetEventConfig(int id) {
    return ModelRules::FindOne(DataList(), &EventConfig::Id, id, "EventModels catalogue");
}

EventOwner* EventModels::GetOwner(int id) {
    return ModelRules::FindOne(GetData().Owners, &EventOwner::Id, id, "EventModels");
}

bool EventModels::IsClaim(int id) {
    const EventOwner* owner = GetOwner(id);
    return owner != nullptr && owner->IsClaim;
}

const EventConfig* EventModels::ActiveEvent() {
    for (const EventConfig& row : DataList()) {
        if (row.IsActive) return &row;
    }
    return nullptr;
}

bool EventModels::IsActive() {
    return ActiveEvent() != nullptr;
}

void EventModels::UpdateNumberPlay() {
    const EventConfig* event = ActiveEvent();
    if (event == nullptr) return;
    if (EventOwner* owner = GetOwner(event->Id)) {
        // The cap is the event's own requirement, so an event that needs no wins keeps 0.
        if (!owner->IsClaim) owner->NumberPlay = std::min(owner->NumberPlay + 1, event->NumberPlay);
    } else {
        GetData().Owners.push_back({event->Id, 1, 0, false});
    }
    ZorvRecord::SaveZorvConfig();
}

void EventModels::UpdateNumberWatchAds() {
    const EventConfig* event = ActiveEvent();
    if (event == nullptr) return;
    if (EventOwner* owner = GetOwner(event->Id)) {
        if (!owner->IsClaim) {
            owner->NumberWatchAds += 1;
            // For event 1, which needs two, the second advertisement brings the count to 2, Claim
            // sets the flag and skin 17 is bought, which also equips it.
            if (owner->NumberWatchAds >= event->NumberWatchAds) {
                owner->NumberWatchAds = event->NumberWatchAds;
                Claim(event->Id);
                // Only a prize actually claimed is handed out, so it can never be given twice.
                if (IsClaim(event->Id)) SkinModels::Buy(event->DataId);
            }
        }
    } else {
        // The first advertisement only opens the progress entry.
        GetData().Owners.push_back({event->Id, 0, 1, false});
    }
    ZorvRecord::SaveZorvConfig();
}

void EventModels::Claim(int id) {
    EventOwner* owner = GetOwner(id);
    const EventConfig* event = GetEventConfig(id);
    if (owner == nullptr || event == nullptr) return;
    if (!owner->IsClaim) {
        // A win requirement takes precedence over advertisements. Without one, the advertisement
        // requirement must be above 0, or an event with both at 0 would be claimed with no effort.
        if (event->NumberPlay <= 0) {
            owner->IsClaim = event->NumberWatchAds > 0 && owner->NumberWatchAds >= event->NumberWatchAds;
        } else {
            owner->IsClaim = owner->NumberPlay >= event->NumberPlay;
        }
    }
    ZorvRecord::SaveZorvConfig();
}

::EventData& EventModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().EventData;
    if (!data) data.emplace();
    return *data;
}
