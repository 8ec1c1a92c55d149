#pragma once

#include <string>

#include "game/save/ZorvConfig.h"

// Owner of the one in-memory save record. Every model operation that changes the record
// calls SaveZorvConfig before it returns; reads never save.
class ZorvSave {
public:
    // The in-memory record; valid after LoadZorvConfig (or Init).
    static ::ZorvConfig& ZorvConfig();

    // Reads the stored record (a fresh one when there is none), then InitData. A stored text
    // that cannot be read as a record is copied to "zorvConfig_damaged" first, with an error
    // line in the log, so the next save cannot destroy it.
    static void LoadZorvConfig();
    // Creates every missing sub-record with empty lists. Does not save.
    static void InitData();
    // Writes the whole record under "zorvConfig" as one committed write.
    static void SaveZorvConfig();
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

    // The stored-form text of a record (what SaveZorvConfig writes).
    static std::string Serialize(const ::ZorvConfig& config);
};
