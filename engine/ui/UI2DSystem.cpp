/*
 * Tests the registered colliders against each other on every fixed step and tells their objects
 * which pairs began and which ended. FixedStep collects the live shapes, builds a new contact
 * list, compares it with the list kept from the step before, stores it, and only then calls
 * handlers through Deliver, endings before beginnings. Contacts hold raw pointers, so
 * OnComponentDestroyed has to remove a collider's contacts when it goes, and OnSceneUnloaded drops
 * those whose colliders are no longer registered.
 */
#include "engine/ui/UI2DSystem.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Collider2D.h"

namespace engine {
namespace {

// Separating axes of two convex quads; touching counts as apart.
bool Overlap(const Collider2DShape& a, const Collider2DShape& b) {
    // Two convex shapes are apart exactly when their projections onto some edge normal leave a
    // gap, so the normals of both quads are tried and the first gap settles it.
    for (const Collider2DShape* s : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 edge = s->corners[(i + 1) % 4] - s->corners[i];
            // The normal keeps the edge's length: it scales both projections alike, so comparing
            // them still works.
            const glm::vec2 axis(-edge.y, edge.x);
            // An edge of no length gives a zero axis. Every corner would project to 0, and the
            // test below would take 0 <= 0 for a gap.
            if (glm::dot(axis, axis) < 1e-12f) continue;
            // Both ranges start inside out, so the first corner sets both ends.
            float minA = std::numeric_limits<float>::max(), maxA = -minA;
            float minB = minA, maxB = -minA;
            for (const glm::vec2& p : a.corners) {
                const float d = glm::dot(axis, p);
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (const glm::vec2& p : b.corners) {
                const float d = glm::dot(axis, p);
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            // Ranges 0..2 and 2..5 are apart, since 2 <= 2; 0..2 and 1..5 overlap here, and the
            // next axis is tried.
            if (maxA <= minB || maxB <= minA) return false;
        }
    }
    return true;
}

bool Live(const Collider2D& c) {
    return !c.IsDestroyPending() && c.isActiveAndEnabled();
}

enum class Kind { Enter, Exit };

void Deliver(Kind kind, Collider2D& self, Collider2D& other) {
    GameObject& go = self.gameObject();
    // The components are collected as Refs because a handler may add or destroy components while
    // the loop runs.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go.components()) targets.emplace_back(c.get());
    Ref<Collider2D> otherAlive(&other);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // Checked anew before each call, since an earlier handler may have disabled this component
        // or destroyed the other collider.
        if (!c || !otherAlive || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        // A handler that throws is logged and the remaining components still get their call.
        try {
            if (kind == Kind::Enter) {
                c->OnTriggerEnter2D(other);
            } else {
                c->OnTriggerExit2D(other);
            }
        } catch (const std::exception& e) {
            Log::Error(std::string(kind == Kind::Enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " on '" + go.name() +
                       "' threw: " + e.what());
        } catch (...) {
            Log::Error(std::string(kind == Kind::Enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " on '" + go.name() +
                       "' threw an unknown exception");
        }
    }
}

}  // namespace

UI2DSystem& UI2DSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<UI2DSystem>()) return *installed;
    // a shared system missing from the current engine was left by an earlier one
    static UI2DSystem shared;
    // Colliders and contacts from that earlier engine must not be reported in this one.
    shared.Clear();
    engine.AddSystem(shared);
    return shared;
}

void UI2DSystem::Clear() {
    _colliders.clear();
    _contacts.clear();
}

void UI2DSystem::Register(Collider2D& collider) {
    // A second entry would make each of the collider's pairs count, and be reported, twice.
    for (const Entry& e : _colliders)
        if (e.collider == &collider) return;
    _colliders.push_back(Entry{&collider, Ref<Collider2D>(&collider)});
}

void UI2DSystem::OnComponentDestroyed(Component& c) {
    auto* collider = dynamic_cast<Collider2D*>(&c);
    if (!collider) return;
    std::erase_if(_colliders, [collider](const Entry& e) { return e.collider == collider; });
    std::erase_if(_contacts, [collider](const Contact& k) { return k.a == collider || k.b == collider; });
}

void UI2DSystem::OnSceneUnloaded() {
    std::erase_if(_colliders, [](const Entry& e) { return !e.ref; });
    // The colliders were swept just above, so a contact stays only if both ends are still
    // registered. The pointers are compared here, not followed.
    std::erase_if(_contacts, [this](const Contact& k) {
        auto alive = [this](Collider2D* c) {
            return std::any_of(_colliders.begin(), _colliders.end(), [c](const Entry& e) { return e.collider == c; });
        };
        return !alive(k.a) || !alive(k.b);
    });
}

bool UI2DSystem::Touching(const Collider2D& a, const Collider2D& b) const {
    return std::any_of(_contacts.begin(), _contacts.end(),
                       [&](const Contact& k) { return (k.a == &a && k.b == &b) || (k.a == &b && k.b == &a); });
}

void UI2DSystem::FixedStep(float) {
    // Has to come before the loop below, which follows the raw pointers.
    std::erase_if(_colliders, [](const Entry& e) { return !e.ref; });
    std::vector<std::pair<Collider2D*, Collider2DShape>> live;
    live.reserve(_colliders.size());
    for (const Entry& e : _colliders) {
        // A collider left out here cannot appear in the new list, which is how disabling it ends
        // its pairs.
        if (!Live(*e.collider)) continue;
        if (auto shape = e.collider->Shape()) live.emplace_back(e.collider, *shape);
    }

    std::vector<Contact> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Starting after i visits each pair once, in registration order: three colliders give 0-1,
        // 0-2, 1-2.
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i].first;
            Collider2D* b = live[j].first;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (live[i].second.space != live[j].second.space) continue;
            // Two non-triggers are never recorded, so Touching answers false for them even when
            // they overlap.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (Overlap(live[i].second, live[j].second)) now.push_back(Contact{a, b, true});
        }
    }

    auto same = [](const Contact& x, const Contact& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    // handles taken before anything is reported: a handler may destroy or disable anything
    using Pair = std::pair<Ref<Collider2D>, Ref<Collider2D>>;
    std::vector<Pair> began, ended;
    // With A-B and B-C before and B-C and C-D now, C-D began, A-B ended, and B-C is in neither
    // list.
    for (const Contact& k : now)
        if (std::none_of(_contacts.begin(), _contacts.end(), [&](const Contact& o) { return same(k, o); }))
            began.emplace_back(k.a, k.b);
    for (const Contact& k : _contacts)
        if (std::none_of(now.begin(), now.end(), [&](const Contact& o) { return same(k, o); }))
            ended.emplace_back(k.a, k.b);
    // Stored before any handler runs, so a handler that asks Touching gets the new state.
    _contacts = std::move(now);

    for (auto& [a, b] : ended) {
        // Each side hears about the other, and the pair is tested again in between because the
        // first delivery may destroy either collider.
        if (a && b) Deliver(Kind::Exit, *a, *b);
        if (a && b) Deliver(Kind::Exit, *b, *a);
    }
    for (auto& [a, b] : began) {
        if (a && b) Deliver(Kind::Enter, *a, *b);
        if (a && b) Deliver(Kind::Enter, *b, *a);
    }
}

}  // namespace engine
