#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/save/ModelRules.h"
#include "game/save/ZorvConfig.h"
#include "game/save/ZorvRecord.h"

// What every shop catalogue of looks shares: an item is owned by buying it or by watching
// enough rewarded advertisements, and one item is equipped. `Models` is the catalogue itself
// (it derives from this and gives DataList(), its Name and what one Item is called, for the
// log); `Row` is its catalogue row (Id, NumberWatchAds); `Record` is the save record's
// sub-record that holds the equipped id and the owner list (Id, NumberWatchAds, IsClaim).
template <typename Models, typename Row, typename Data, std::optional<Data> ZorvConfig::*Record>
class ShopItemModels {
public:
    using Owner = typename decltype(Data::Owners)::value_type;

    static const Row* GetConfig(int id) {
        return ModelRules::FindOne(Models::DataList(), &Row::Id, id, std::string(Models::Name) + " catalogue");
    }

    // Points into the save record; valid until the owner list changes or the record is reloaded.
    static Owner* GetOwner(int id) { return ModelRules::FindOne(GetData().Owners, &Owner::Id, id, Models::Name); }

    // Owns and equips the item (an earlier advertisement count stays). Saves.
    static void Buy(int id) {
        if (Owner* owner = GetOwner(id)) {
            owner->IsClaim = true;
        } else {
            GetData().Owners.push_back({id, 0, true});
        }
        Equip(id);
        ZorvRecord::SaveZorvConfig();
    }

    static bool IsBuy(int id) {
        const Owner* owner = GetOwner(id);
        return owner != nullptr && owner->IsClaim;
    }

    // Counts one watched advertisement toward the item and owns it once enough were watched.
    // Saves; does not equip.
    static void WatchAds(int id) {
        const Row* config = GetConfig(id);
        if (config == nullptr) {
            engine::Log::Error(std::string(Models::Name) + ": WatchAds for unknown " + std::string(Models::Item) + " " +
                               std::to_string(id));
            return;
        }
        if (Owner* owner = GetOwner(id)) {
            owner->NumberWatchAds += 1;
            if (owner->NumberWatchAds >= config->NumberWatchAds) owner->IsClaim = true;
        } else {
            GetData().Owners.push_back({id, 1, config->NumberWatchAds <= 1});
        }
        ZorvRecord::SaveZorvConfig();
    }

    // Ownership is not checked: callers equip owned items only. Saves.
    static void Equip(int id) {
        GetData().EquipId = id;
        ZorvRecord::SaveZorvConfig();
    }

    // The sub-record, created empty when the record has none yet.
    static Data& GetData() {
        std::optional<Data>& data = ZorvRecord::ZorvConfig().*Record;
        if (!data) data.emplace();
        return *data;
    }

protected:
    // A uniformly random item that is not owned and is not `exceptId`; null when none is left.
    // One shuffle of the whole catalogue whatever is owned, so the draws a pick takes do not
    // depend on the player's progress.
    static const Row* RandomNotOwned(engine::RandomStream& random, std::optional<int> exceptId) {
        std::vector<const Row*> order;
        for (const Row& row : Models::DataList()) order.push_back(&row);
        random.ShuffleByKeys(order);
        for (const Row* row : order) {
            if (row->Id != exceptId && !IsBuy(row->Id)) return row;
        }
        return nullptr;
    }
};
