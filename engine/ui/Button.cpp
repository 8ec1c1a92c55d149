/*
 * Turns pointer events into a pressed state, callbacks and a look. State changes go through
 * SetPressed, which applies or undoes the scale and ends in UpdateLook for the tint. LateUpdate
 * repeats the check each frame, because the public field or a canvas group can change without a
 * call to SetInteractable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIActions.h"

namespace engine {

REGISTER_COMPONENT(engine::Button, interactable, transition, targetGraphic, normalColor, pressedColor, disabledColor,
                   pressedScale, onClickCalls);

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!IsInteractable()) SetPressed(false);
    UpdateLook();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::Click() {
    if (!IsInteractable()) return;
    UIActions::InvokeAll(onClickCalls);
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetPressed(true);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Remembered before the reset, so that a release is reported only for a press still held;
    // LateUpdate may have dropped it.
    const bool was = _pressed;
    SetPressed(false);
    if (was) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnEnable() {
    UpdateLook();
}

void Button::OnDisable() {
    SetPressed(false);
    // Must follow SetPressed, whose UpdateLook could put a button tint back.
    if (Graphic* g = Target()) g->SetTint(Color{});
}

void Button::LateUpdate() {
    if (_pressed && !IsInteractable()) SetPressed(false);
    UpdateLook();
}

void Button::SetPressed(bool pressed) {
    // Without this guard a second press would store the shrunken scale as the rest scale, and
    // release would leave the button small.
    if (_pressed == pressed) return;
    _pressed = pressed;
    if (transition == ButtonTransition::Scale) {
        if (pressed) {
            _restScale = transform().localScale();
            transform().SetLocalScale(_restScale * pressedScale);
        } else {
            transform().SetLocalScale(_restScale);
        }
    }
    UpdateLook();
}

void Button::UpdateLook() {
    if (transition != ButtonTransition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(_pressed ? pressedColor : normalColor);
    }
}

}  // namespace engine
