#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/SingletonGame.h"

namespace engine {
class RandomStream;
}

namespace ZorvGame {

// The rivals' names: a list of player-like names read once per run from the text resource
// "names" (one name per line), from which each level draws its bots' names. The object that
// read them survives scene loads; ask the rivals' names through Instance().
class ZorvExecute : public Pellan::SingletonGame<ZorvExecute> {
public:
    // Resource path of the names text.
    static constexpr std::string_view NamesResource = "names";

    // The names were read in this run. Not saved: the next start reads them again.
    static inline bool IsInit = false;
    // Every name, in file order. A later instance, created after the first one read the
    // names, keeps this empty.
    std::vector<std::string> NameList;

    // The first instance of the run reads the names and marks itself to survive scene loads.
    void Awake() override;

    // `numberRival` names of NameList in an order drawn from `random` (the caller's own stream);
    // fewer when the list is shorter.
    std::vector<std::string> GetRivalNames(engine::RandomStream& random, int numberRival) const;

    // The text with every '\r' removed, split at every '\n'. Nothing is trimmed and empty pieces
    // stay, so a text that ends with a line end gives a last empty name.
    static std::vector<std::string> TextAssetToList(std::string_view text);

    // The names of the "names" resource; empty, with an error line, when it cannot be read.
    static std::vector<std::string> LoadNameList();

    // `numberRival` entries of `nameList` in an order drawn from `random`, no entry drawn twice (a
    // name listed twice may still come up twice); all of them when the list is shorter.
    static std::vector<std::string> GetRivalNames(engine::RandomStream& random,
                                                  const std::vector<std::string>& nameList, int numberRival);
};

}  // namespace ZorvGame
