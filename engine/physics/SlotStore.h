#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Records kept in slots that are reused once freed, each with a generation that grows at every
// reuse, so an id (slot, generation) of a freed record never finds its successor. `Rec` has
// `std::uint32_t generation` and `bool alive`. Slots are plain indices: records move when the
// store grows, so keep indices, not references, across an Acquire.
template <typename Rec>
class SlotStore {
public:
    // A freed slot if there is one, else a new one; alive, with a generation never 0.
    int Acquire() {
        int slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else {
            slot = static_cast<int>(_recs.size());
            _recs.emplace_back();
        }
        Rec& rec = _recs[slot];
        rec.alive = true;
        if (++rec.generation == 0) rec.generation = 1;
        ++_alive;
        return slot;
    }

    // Marks the slot free for reuse; the caller has let go of what the record held.
    void Release(int slot) {
        _recs[slot].alive = false;
        _free.push_back(slot);
        --_alive;
    }

    // The live record of (slot, generation), or null.
    Rec* Find(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= _recs.size()) return nullptr;
        Rec& rec = _recs[slot];
        return rec.alive && rec.generation == generation ? &rec : nullptr;
    }

    Rec& operator[](std::size_t slot) { return _recs[slot]; }
    const Rec& operator[](std::size_t slot) const { return _recs[slot]; }
    // Every slot, live or free (test `alive`).
    auto begin() { return _recs.begin(); }
    auto end() { return _recs.end(); }
    auto begin() const { return _recs.begin(); }
    auto end() const { return _recs.end(); }
    std::size_t size() const { return _recs.size(); }
    std::size_t AliveCount() const { return _alive; }

private:
    std::vector<Rec> _recs;
    std::vector<int> _free;
    std::size_t _alive = 0;
};

}  // namespace engine
