#pragma once

#include <string>

#include "game/save/ZorvConfig.h"

// Owner of the one in-memory save record. Every model operation that changes the record
// calls SaveZorvConfig before it returns; reads never save.
class ZorvSave {
public:
    // The in-memory record; valid after LoadZorvConfig (or Init).
    static ::ZorvConfig& ZorvConfig();

    static void LoadZorvConfig();
    static void InitData();
    static void SaveZorvConfig();
    static void Init();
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

    // The stored-form text of a record (what SaveZorvConfig writes).
    static std::string Serialize(const ::ZorvConfig& config);
};

class GameSave {
public:
    static void BloodOn();
    static void BloodOff();
    static void SlowMotionOn();
    static void SlowMotionOff();
    static void Rate();
    static bool IsBloodOn();
    static bool IsSlowMotion();
    static bool IsRate();
};
