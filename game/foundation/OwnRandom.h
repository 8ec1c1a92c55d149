#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace engine {
class GameObject;
}

namespace Pellan {

// A piece's own random stream for one purpose: taken from the run with a key made of the
// piece's place in the scene and the purpose, on first use and again once the run changed (see
// engine::Random::RunId). What the piece draws changes no other piece's numbers, and what others
// draw changes none of its own.
class OwnRandom {
public:
    explicit OwnRandom(std::string_view purpose) : _purpose(purpose) {}

    engine::RandomStream& Of(const engine::GameObject& owner);

    // "<root>/<child>/.../<object>:<purpose>", by object names from the scene's root down; a name
    // an earlier sibling also has gets "#<n>" (its place among the siblings of that name), so
    // copies of one template are told apart by their order in the content, not by when they
    // were made (roots of one name, which have no such order, by when they were made).
    static std::string Key(const engine::GameObject& object, std::string_view purpose);

private:
    std::string_view _purpose;
    std::uint64_t _run = 0;
    engine::RandomStream _stream;
};

}  // namespace Pellan
