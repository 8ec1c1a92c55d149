/*
 * Derives a graphic's paint colour and root canvas on each call, so a changed tint or canvas group
 * counts from the next call on.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILayout.h"

namespace engine {

REGISTER_COMPONENT(engine::Graphic, color, raycastTarget);

Color Graphic::DrawColor() const {
    Color c{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

Canvas* Graphic::canvas() const {
    return UILayout::RootCanvasOf(gameObject());
}

}  // namespace engine
