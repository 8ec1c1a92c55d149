#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/foundation/GameEnum.h"

// Every GameEnum enumeration can be a serialized field: scene documents name its members
// by the same names as GameEnum::Name. Include this in the files that register such fields.
template <typename E>
requires requires {
    GameEnum::Names<E>::value;
}
struct engine::EnumMembers<E> {
    static std::vector<std::pair<std::string, int>> Get() {
        std::vector<std::pair<std::string, int>> members;
        for (std::size_t i = 0; i < GameEnum::Count<E>(); ++i)
            members.emplace_back(std::string(GameEnum::Names<E>::value[i]), static_cast<int>(i));
        return members;
    }
};
