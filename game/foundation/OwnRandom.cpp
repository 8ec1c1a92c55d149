/*
 * Derives a random stream from the owner's path in the scene plus a purpose, and caches it for the
 * current run. When the cached run id differs from the engine's, Of builds the key through Key,
 * which numbers namesakes with EarlierNamesakes, and takes a new stream.
 */
#include "game/foundation/OwnRandom.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pellan {
namespace {

// How many objects before `t` under the same parent carry its name: its siblings in their order,
// the scene's roots in the order they were made.
int EarlierNamesakes(const engine::Transform& t) {
    const std::string& name = t.gameObject().name();
    int same = 0;
    if (const engine::Transform* parent = t.parent()) {
        for (const engine::Transform* sibling : parent->children()) {
            if (sibling == &t) break;
            if (sibling->gameObject().name() == name) ++same;
        }
    } else if (engine::Engine::HasCurrent()) {
        for (const auto& object : engine::Engine::Current().Objects()) {
            if (&object->transform() == &t) break;
            // The engine's list is not limited to roots, so objects with a parent are skipped.
            if (!object->transform().parent() && object->name() == name) ++same;
        }
    }
    return same;
}

}  // namespace

engine::RandomStream& OwnRandom::Of(const engine::GameObject& owner) {
    if (_run != engine::Random::RunId()) {
        // The key is built only here, so renaming or moving the owner later in the run keeps the
        // stream. _purpose is a view: its text must still exist at this point.
        _stream = engine::Random::Stream(Key(owner, _purpose));
        _run = engine::Random::RunId();
    }
    return _stream;
}

std::string OwnRandom::Key(const engine::GameObject& object, std::string_view purpose) {
    std::vector<std::string> pieces;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        std::string piece = t->gameObject().name();
        // The second "Coin" under "Level" with purpose "spin" gives "Level/Coin#1:spin"; the first
        // gets no suffix.
        if (const int same = EarlierNamesakes(*t)) piece += "#" + std::to_string(same);
        pieces.push_back(std::move(piece));
    }
    std::string key;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (!key.empty()) key += '/';
        key += *it;
    }
    key += ':';
    key += purpose;
    return key;
}

}  // namespace Pellan
