/*
 * Reads and changes the player's profile inside the save record, which GetData creates on first
 * use. A map counts as unlocked simply because it has an owner entry, so the tally and the unlock
 * state live in one list.
 */
#include "game/save/GameModels.h"

#include "game/save/ModelRules.h"
#include "game/save/ZorvRecord.h"

void GameModels::SetGold(int value) {
    // The value is a change, not a new balance: 100 gold with -150 becomes 0. A purchase must
    // therefore ask IsEnoughGold first, or it goes through for less than its price.
    GetData().Gold = ModelRules::AddAtLeastZero(GetData().Gold, value);
    ZorvRecord::SaveZorvConfig();
}

bool GameModels::IsEnoughGold(int gold) {
    return GetData().Gold >= gold;
}

void GameModels::SetDiamond(int value) {
    GetData().Diamond = ModelRules::AddAtLeastZero(GetData().Diamond, value);
    ZorvRecord::SaveZorvConfig();
}

bool GameModels::IsEnoughDiamond(int value) {
    return GetData().Diamond >= value;
}

void GameModels::SetName(const std::string& myName) {
    GetData().PlayerName = myName;
    ZorvRecord::SaveZorvConfig();
}

void GameModels::SetCountryCode(const std::string& code) {
    GetData().CountryCode = code;
    ZorvRecord::SaveZorvConfig();
}

MapOwner* GameModels::GetOwner(int id) {
    return ModelRules::FindOne(GetData().MapOwners, &MapOwner::Id, id, "GameModels");
}

void GameModels::AddWinLose(int id, GameEnum::EndGameType type) {
    MapOwner* owner = GetOwner(id);
    if (owner == nullptr) return;
    if (type == GameEnum::EndGameType::Win) {
        owner->Win += 1;
    } else if (type == GameEnum::EndGameType::Lose) {
        owner->Lose += 1;
    }
    ZorvRecord::SaveZorvConfig();
}

void GameModels::UnlockMap(int id) {
    // Keeps one entry per map; a second would start an empty tally that lookups ignore and report
    // as an error.
    if (GetOwner(id) != nullptr) return;
    GetData().MapOwners.push_back({id, 0, 0});
    ZorvRecord::SaveZorvConfig();
}

bool GameModels::IsUnlockMap(int id) {
    return GetOwner(id) != nullptr;
}

::GameData& GameModels::GetData() {
    auto& data = ZorvRecord::ZorvConfig().GameData;
    if (!data) data.emplace();
    return *data;
}
