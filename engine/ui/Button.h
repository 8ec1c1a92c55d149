#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

enum class ButtonTransition { None, ColorTint, Scale };

// A pressable element. A press shows the pressed look (a tint of the target graphic, or
// the object's scale times `pressedScale`), a release over it clicks: the scene-bound
// `onClickCalls` run first, then the `onClick` listeners. A button that is not
// interactable (itself or through a canvas group) shows the disabled look and ignores
// pointers and Click().
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // unset: the graphic on the button's own object
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float pressedScale = 0.9f;
    std::vector<PersistentCall> onClickCalls;

    Callback<> onClick;
    Callback<> onPointerDown;
    Callback<> onPointerUp;

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    void SetInteractable(bool value);
    // A completed click, as from a tap on it.
    void Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    // Keeps the look in step with `interactable` and the canvas groups.
    void LateUpdate() override;

private:
    Graphic* Target() const;
    void SetPressed(bool pressed);
    void UpdateLook();
    bool _pressed = false;
    glm::vec3 _restScale{1.f};
};

}  // namespace engine

ZORV_ENUM(engine::ButtonTransition, None, ColorTint, Scale);
