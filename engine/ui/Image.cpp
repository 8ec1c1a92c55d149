/*
 * Registers the image's fields on top of Graphic's and limits fill amounts passed to the setter,
 * so 1.2 is stored as 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

REGISTER_DERIVED_COMPONENT(engine::Image, engine::Graphic, sprite, type, fillMethod, fillOrigin, fillAmount,
                           fillClockwise, preserveAspect);

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace engine
