#pragma once

#include <string>

// Remotely tunable values. The record is created empty at start and nothing reads it.
struct RemoteData {
    int TimeShowInter = 0;
    int RateLevel = 0;
    int AdsOpenApp = 0;
    std::string Chapter2;
    int Rate = 0;
};
