#pragma once

#include <vector>

#include "game/foundation/GameEnum.h"
#include "game/save/ZorvConfig.h"

// A prize of the lucky wheel.
struct WheelConfig {
    int Id = 0;  // position on the wheel, 0 to 7
    GameEnum::ItemType Type = GameEnum::ItemType::Diamond;
    // Currency amount; for a skin or box prize, the diamonds given when no item is left to win.
    int Amount = 0;
    // For a skin or box prize: the item it stands for, chosen each time the wheel is laid out.
    int DataTemp = 0;
};

// A prize for reaching a number of spins.
struct WheelReward {
    int Id = 0;
    GameEnum::ItemType Type = GameEnum::ItemType::Diamond;
    int Data = 0;  // currency amount, or the skin id
    int NumberSpin = 0;
};

// The lucky wheel's prizes and milestones, and the player's wheel state.
class WheelModels {
public:
    // The eight wheel prizes. The wheel screen rewrites a row's Type and DataTemp when it lays
    // the wheel out, and every user sees that change for the rest of the run.
    static std::vector<WheelConfig>& DataList();
    // The three milestone prizes, by spins needed.
    static const std::vector<WheelReward>& RewardDataList();

    static WheelConfig* GetConfig(int id);
    static void AddNumberWheel();
    static void CanSpin(bool status);
    // The first milestone of that type.
    static const WheelReward* GetReward(GameEnum::ItemType type);
    static const WheelReward* GetRewardById(int id);
    // Saves only when the milestone was not claimed yet.
    static void ClaimWheelReward(int id);
    static bool IsClaimWheelReward(int id);

    static ::WheelData& GetData();
};
