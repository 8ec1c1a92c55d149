#pragma once

#include "game/save/ZorvConfig.h"

// The stock of magnet and speed boosters.
class BoosterModels {
public:
    // Boosters of each kind granted for one watched rewarded advertisement.
    static constexpr int MaxBoosterMagnet = 1;
    static constexpr int MaxBoosterSpeed = 1;

    // Adds `val` (negative to spend); the stock never goes below 0. Saves.
    static void UpdateBoosterMagnet(int val);
    static void UpdateBoosterSpeed(int val);

    static ::BoosterData& GetData();
};
