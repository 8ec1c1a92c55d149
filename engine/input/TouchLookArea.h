#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A UI region (with a raycast-target graphic) whose drag turns the camera: the two look
// axes are the finger's movement of this frame in screen pixels times `sensitivity`, x to
// the right and y up. One finger at a time; zero while no finger moves.
class TouchLookArea : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    glm::vec2 sensitivity{0.15f, 0.15f};

    // The look axes of this frame.
    glm::vec2 LookAxis() const;
    float Horizontal() const { return LookAxis().x; }
    float Vertical() const { return LookAxis().y; }
    bool IsPressed() const { return _pointerId != kNoPointer; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;
    int _pointerId = kNoPointer;
    glm::vec2 _delta{0.f};
    std::int64_t _deltaFrame = -1;
};

}  // namespace engine
