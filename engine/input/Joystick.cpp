#include "engine/input/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(engine::Joystick, handleRange, deadZone, handle);

namespace engine {

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (IsPressed()) return;  // one finger steers
    _pointerId = e.pointerId;
    Steer(e.position);
    TouchBeganCallback.Invoke();
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Steer(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Release();
}

// Quietly: a joystick disabled with its scene must not call into listeners being torn down.
void Joystick::OnDisable() {
    Reset();
}

void Joystick::Release() {
    const bool wasPressed = IsPressed();
    Reset();
    if (wasPressed) TouchReleasedCallback.Invoke();
}

void Joystick::Reset() {
    _pointerId = kNoPointer;
    _input = glm::vec2(0.f);
    if (handle) handle->anchoredPosition = glm::vec2(0.f);
}

void Joystick::Steer(const glm::vec2& screen) {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->ScreenRect();
    const float radius = area.width * 0.5f * handleRange;
    if (!(radius > 0.f)) {
        _input = glm::vec2(0.f);
        return;
    }
    const glm::vec2 offset = screen - area.center();
    // screen y runs down, the joystick's y up
    glm::vec2 input(offset.x / radius, -offset.y / radius);
    const float len = glm::length(input);
    if (len > 1.f) input /= len;
    if (len < deadZone) input = glm::vec2(0.f);
    _input = input;
    if (handle) {
        // the knob in canvas units of the parent rectangle: the half-size times the input
        const Rect local = rect->rect();
        handle->anchoredPosition = input * (local.width * 0.5f * handleRange);
    }
}

}  // namespace engine
