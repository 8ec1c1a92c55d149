#pragma once

#include <string>

#include "game/save/ZorvConfig.h"

// The one in-memory save record and its stored form: what the catalogue models read and
// write. Every model operation that changes the record calls SaveZorvConfig before it
// returns; reads never save. ZorvSave (start-up, the first-run kit and the one-off flags)
// is built on it and is how the rest of the game names these members.
class ZorvRecord {
public:
    // The in-memory record; valid after LoadZorvConfig (or ZorvSave::Init).
    static ::ZorvConfig& ZorvConfig();

    // Reads the stored record (a fresh one when there is none), then InitData. A stored text
    // that cannot be read as a record is copied to "zorvConfig_damaged" first, with an error
    // line in the log, so the next save cannot destroy it.
    static void LoadZorvConfig();
    // Creates every missing sub-record with empty lists. Does not save.
    static void InitData();
    // Writes the whole record under "zorvConfig" as one committed write.
    static void SaveZorvConfig();

    // The stored-form text of a record (what SaveZorvConfig writes).
    static std::string Serialize(const ::ZorvConfig& config);
};
