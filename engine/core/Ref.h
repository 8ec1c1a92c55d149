#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A handle to an engine object that tests false once the object is destroyed.
// Keep Refs, never raw pointers, across frames.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        _ptr = target;
        if (target) {
            _alive = static_cast<const Object*>(target)->Token();
        } else {
            _alive.reset();
        }
    }

    bool Alive() const { return _ptr != nullptr && !_alive.expired(); }
    explicit operator bool() const { return Alive(); }

    // The target, or nullptr once it is destroyed.
    T* Get() const { return Alive() ? _ptr : nullptr; }
    T* operator->() const {
        assert(Alive() && "Ref: target destroyed or unset");
        return _ptr;
    }
    T& operator*() const {
        assert(Alive() && "Ref: target destroyed or unset");
        return *_ptr;
    }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Alive(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<void> _alive;
};

}  // namespace engine
