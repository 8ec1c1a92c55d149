#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// An on-screen joystick: a UI element (with a raycast-target graphic) whose press and drag
// give two axes in [-1, 1], x to the right and y up. The axes are the finger's offset from
// the element's centre divided by `handleRange` times half the element's width, clamped to
// length 1; offsets shorter than `deadZone` read zero. The finger keeps steering when it
// leaves the element, until it comes up.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float handleRange = 1.f;
    float deadZone = 0.f;
    // The knob, moved under the finger within the range (optional).
    Ref<RectTransform> handle;

    // Raised when a finger comes down on the joystick / when it comes up.
    Callback<> TouchBeganCallback;
    Callback<> TouchReleasedCallback;

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    glm::vec2 Direction() const { return _input; }
    bool IsPressed() const { return _pointerId != kNoPointer; }

    // Lets go as if the finger came up (raises TouchReleasedCallback when a finger was down).
    // Disabling the joystick lets go without telling anyone.
    void Release();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;
    void Steer(const glm::vec2& screen);
    void Reset();
    glm::vec2 _input{0.f};
    int _pointerId = kNoPointer;
};

}  // namespace engine
