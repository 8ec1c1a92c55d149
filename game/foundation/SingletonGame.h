#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/foundation/MonoBase.h"

namespace Pellan {

// The scene's one instance of T, found or, if need be, created. It neither survives scene
// loads nor removes duplicates: each scene holds its own managers, and the cache refills
// from the scene the first time Instance is asked for after the old object was destroyed.
template <typename T>
class SingletonGame : public MonoBase {
public:
    static T& Instance() {
        if (_instance) return *_instance;
        _instance.Reset(engine::FindObjectOfType<T>());
        // with several active instances the first found is used as it is
        if (engine::FindObjectsOfType<T>().size() > 1) return *_instance;
        if (!_instance) {
            engine::GameObject& go = engine::GameObject::Create("(singleton) " + engine::TypeName<T>());
            _instance.Reset(&go.template AddComponent<T>());
        }
        return *_instance;
    }

    // True when an instance exists right now, without creating one.
    static bool HasInstance() { return static_cast<bool>(_instance) || engine::FindObjectOfType<T>() != nullptr; }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Pellan
