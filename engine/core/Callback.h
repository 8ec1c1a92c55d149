#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one listener of a Callback, for removing it later.
using ListenerId = std::uint64_t;

// A notification list: listeners run in the order they were added. Removing a listener
// (itself or another) or adding one while the list is being invoked is safe: a removed
// listener that has not run yet is skipped, an added one runs from the next invoke on.
// A listener added with an owner is skipped once the owner is gone (owners are engine
// objects, whose lifetime tokens expire when destroyed).
template <typename... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId Add(Fn fn) { return AddEntry(std::move(fn), {}, false); }
    ListenerId Add(std::weak_ptr<void> owner, Fn fn) { return AddEntry(std::move(fn), std::move(owner), true); }
    ListenerId operator+=(Fn fn) { return Add(std::move(fn)); }

    bool Remove(ListenerId id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id == id) {
                it->removed = true;
                if (_invoking == 0) _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() {
        if (_invoking == 0) {
            _entries.clear();
        } else {
            for (auto& e : _entries) e.removed = true;
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : _entries)
            if (!e.removed) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++_invoking;
        // Index loop: listeners added during the invoke sit past `end` and wait for the next one.
        const std::size_t end = _entries.size();
        for (std::size_t i = 0; i < end && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            if (_entries[i].owned && _entries[i].owner.expired()) continue;
            Fn fn = _entries[i].fn;  // copy: the entry may move if the listener adds another
            fn(args...);
        }
        if (--_invoking == 0) {
            std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        std::weak_ptr<void> owner;
        bool owned;
        bool removed = false;
    };

    ListenerId AddEntry(Fn fn, std::weak_ptr<void> owner, bool owned) {
        const ListenerId id = ++_nextId;
        _entries.push_back(Entry{id, std::move(fn), std::move(owner), owned});
        return id;
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 0;
    int _invoking = 0;
};

}  // namespace engine
