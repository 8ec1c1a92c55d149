/*
 * Writes the grant to the debug log as one line, such as "Reward shown: Gold 50" for a Type named
 * Gold, then passes the entries to the listeners.
 */
#include "game/meta/MetaGrant.h"

#include <string>

#include "engine/core/Log.h"

void MetaGrant::Show(const std::vector<MetaGrantEntry>& entries) {
    std::string line = "Reward shown:";
    for (const MetaGrantEntry& e : entries)
        line += " " + std::string(GameEnum::Name(e.Type)) + " " + std::to_string(e.Data);
    engine::Log::Debug(line);
    ShownCallback.Invoke(entries);
}
