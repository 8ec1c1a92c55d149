#include "game/popups/WinSquare.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

REGISTER_COMPONENT(WinSquare, Value);

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.2f;
}  // namespace

void WinSquare::Collide() {
    engine::Transform& t = transform();
    // A pulse that comes again while one runs starts over from where the square stands.
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, kPulseScale, kPulseSeconds).OnComplete([&t] {
        engine::Tweens::Scale(t, 1.f, kPulseSeconds);
    });
}
