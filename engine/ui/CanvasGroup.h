#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, disables or lets clicks through a whole branch of the UI. Groups multiply down
// the hierarchy unless one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `go` and above it.
    static float AlphaAt(const GameObject& go);
    static bool InteractableAt(const GameObject& go);
    static bool BlocksRaycastsAt(const GameObject& go);
};

}  // namespace engine
