#include "engine/input/TouchLookArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Vec2Record.h"

REGISTER_COMPONENT(engine::TouchLookArea, sensitivity);

namespace engine {

namespace {
// Pointer events arrive between frames; the movement belongs to the frame that starts next.
std::int64_t ReportFrame() {
    return Time::frameCount() + 1;
}
}  // namespace

glm::vec2 TouchLookArea::LookAxis() const {
    if (_deltaFrame != Time::frameCount()) return glm::vec2(0.f);
    // screen y runs down; looking up is positive
    return glm::vec2(_delta.x * sensitivity.x, -_delta.y * sensitivity.y);
}

void TouchLookArea::OnPointerDown(const PointerEventData& e) {
    if (IsPressed()) return;
    _pointerId = e.pointerId;
}

void TouchLookArea::OnDrag(const PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    const std::int64_t frame = ReportFrame();
    if (_deltaFrame != frame) {
        _delta = glm::vec2(0.f);
        _deltaFrame = frame;
    }
    _delta += e.delta;
}

void TouchLookArea::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    _pointerId = kNoPointer;
}

void TouchLookArea::OnDisable() {
    _pointerId = kNoPointer;
    _delta = glm::vec2(0.f);
    _deltaFrame = -1;
}

}  // namespace engine
