#pragma once

#include "game/save/ZorvRecord.h"

// Owner of the one in-memory save record (its members ZorvConfig, LoadZorvConfig, InitData,
// SaveZorvConfig and Serialize are ZorvRecord's), plus start-up and the one-off flags kept as
// separate keys of the store.
class ZorvSave : public ZorvRecord {
public:
    // Start-up: load, then the first-run starting kit and the second-start grant of map 4.
    static void Init();
    // Start-up of a test build: load, then (first run only) a profile with every skin and box.
    static void InitTest();

    static void RemoveAds();
    static void SetFirst();
    static void SetSecond();

    static void SetCameraDistanceIndex(int index);
    static int GetSettingCameraDistanceIndex();
    static void SetTutorialCollectItem();
    static bool IsTutorialCollectItem();
    static void SetFirstPlay();
    static bool IsFirstPlay();
    static void SetFirstTutorial();
    static bool IsFirstTutorial();
    static void SetHandTutorial(int id);
    static bool IsHandTutorial(int id);
};
