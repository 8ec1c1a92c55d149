/*
 * Folds the enabled groups from an object up through its parents into one value, by product for
 * alpha and by logical and for the two flags. The three queries share one walk, so without a group
 * they answer 1, true and true; two nested alphas of 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_COMPONENT(engine::CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups);

namespace {

// Visits the enabled groups from `go` upwards, stopping after one that ignores its parents.
template <typename Visit>
void ForGroups(const GameObject& go, Visit visit) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested only after the whole object, so the other groups beside one that ignores its
        // parents still count.
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& go) {
    float a = 1.f;
    ForGroups(go, [&a](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& go) {
    bool ok = true;
    ForGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
