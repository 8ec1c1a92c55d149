#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Canvas;

// The base of everything a canvas draws (images, texts). `raycastTarget` elements take
// pointer events (see UIEventSystem).
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // A multiplier set by a button's colour transition; white when nothing tints it.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    // What the renderer paints with: colour times tint, alpha also times the canvas groups above.
    Color DrawColor() const;
    // The root canvas it is drawn on, if any.
    Canvas* canvas() const;

private:
    Color _tint;
};

}  // namespace engine
