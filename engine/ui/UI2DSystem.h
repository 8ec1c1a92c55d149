#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// Finds the overlapping pairs of 2D colliders after each fixed step (step 3 of the frame)
// and reports the pairs that began and ended: OnTriggerEnter2D / OnTriggerExit2D on every
// enabled component of both objects, each with the other collider, when either collider
// is a trigger. Pairs are computed first, then reported, in the order the colliders were
// registered. A collider that is disabled or whose object goes inactive ends its pairs
// (the exit reaches the components that are still enabled on active objects); one that is
// destroyed ends them silently. Touching edges do not overlap.
//
// Colliders register themselves when they wake; install the system with
// Engine::AddSystem, or let the first collider install a shared one.
class UI2DSystem final : public EngineSystem {
public:
    static UI2DSystem& Current();

    void Register(Collider2D& collider);
    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& c) override;
    void OnSceneUnloaded() override;
    void Clear();

    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t ContactCount() const { return _contacts.size(); }
    // Whether the two colliders overlap as of the last step.
    bool Touching(const Collider2D& a, const Collider2D& b) const;

private:
    struct Entry {
        Collider2D* collider;
        Ref<Collider2D> ref;
    };
    struct Contact {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
    };
    std::vector<Entry> _colliders;
    std::vector<Contact> _contacts;
};

}  // namespace engine
