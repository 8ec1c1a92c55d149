#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Rules shared by the catalogue models.
namespace ModelRules {

// The entry with that id. An owner list holds at most one entry per id; a second one can only
// come from a damaged or hand-edited record, so it is reported and the first entry wins rather
// than stopping the game.
template <typename Row, typename Field>
Row* FindOne(std::vector<Row>& rows, Field Row::*key, int id, std::string_view what) {
    Row* found = nullptr;
    for (Row& row : rows) {
        if (row.*key != id) continue;
        if (found == nullptr) {
            found = &row;
        } else {
            engine::Log::Error(std::string(what) + ": more than one entry for id " + std::to_string(id) +
                               ", using the first");
            break;
        }
    }
    return found;
}

template <typename Row, typename Field>
const Row* FindOne(const std::vector<Row>& rows, Field Row::*key, int id, std::string_view what) {
    return FindOne(const_cast<std::vector<Row>&>(rows), key, id, what);
}

// `balance` + `change`, at least 0 and without overflowing: a huge reward must not wrap round
// to a negative sum and then be clamped to nothing.
inline int AddAtLeastZero(int balance, int change) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + change;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace ModelRules
