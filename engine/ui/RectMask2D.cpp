/*
 * Tests a canvas point in each enabled mask's own space, from the object up to the root, and stops
 * at the first miss. A mask without a placement is skipped, but one that cannot map the point
 * rejects it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

REGISTER_COMPONENT(engine::RectMask2D);

bool RectMask2D::PassesMasks(const GameObject& go, const glm::vec2& canvasPoint) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const auto* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const auto placement = UILayout::PlacementOf(t->gameObject());
        if (!placement) continue;
        const auto local = placement->CanvasToLocal(canvasPoint);
        if (!local || !placement->rect.Contains(*local)) return false;
    }
    return true;
}

}  // namespace engine
