#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain rectangle of its colour) filling its rectangle. Filled images show
// the `fillAmount` part, from `fillOrigin` (0 left/bottom, 1 right/top for the straight
// fills; the starting corner or edge, counted from the bottom, for the radial ones).
class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Clamped to 0..1.
    void SetFillAmount(float amount);
};

}  // namespace engine

ZORV_ENUM(engine::ImageType, Simple, Sliced, Tiled, Filled);
ZORV_ENUM(engine::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
