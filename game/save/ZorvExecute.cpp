/*
 * Loads the rivals' names once per run and deals shuffled picks from them. Awake fills NameList on
 * the first instance, and the member GetRivalNames hands that list to the static overload. That
 * one works on a copy, so NameList keeps its file order between draws.
 */
#include "game/save/ZorvExecute.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

namespace ZorvGame {

void ZorvExecute::Awake() {
    SingletonGame::Awake();
    if (IsInit) return;
    // Set before loading, so a failed load is not tried again by a later instance.
    IsInit = true;
    engine::DontDestroyOnLoad(gameObject());
    NameList = LoadNameList();
}

std::vector<std::string> ZorvExecute::GetRivalNames(engine::RandomStream& random, int numberRival) const {
    return GetRivalNames(random, NameList, numberRival);
}

std::vector<std::string> ZorvExecute::TextAssetToList(std::string_view text) {
    std::vector<std::string> names;
    std::string current;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            names.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is emptied before the next name.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // Adds the text after the last line end: "A\r\nB" gives "A" and "B".
    names.push_back(std::move(current));
    return names;
}

std::vector<std::string> ZorvExecute::LoadNameList() {
    const auto text = engine::Resources::LoadText(NamesResource);
    if (!text) {
        engine::Log::Error("ZorvExecute: text resource \"names\" not found; rivals stay unnamed");
        return {};
    }
    return TextAssetToList(*text);
}

std::vector<std::string> ZorvExecute::GetRivalNames(engine::RandomStream& random,
                                                    const std::vector<std::string>& nameList, int numberRival) {
    std::vector<std::string> names = nameList;
    random.ShuffleByKeys(names);
    // A negative count becomes 0 before the cast, since -1 as size_t would be huge and return the
    // whole list.
    const auto count = static_cast<std::size_t>(std::max(0, numberRival));
    if (names.size() > count) names.resize(count);
    return names;
}

}  // namespace ZorvGame

REGISTER_COMPONENT(ZorvGame::ZorvExecute);
