/*
 * Keeps an edit field's text, label and focus in step. Typing and backspace build a new text and
 * pass it to SetText, which limits it, refreshes the label and then notifies. The focus flag
 * changes only in OnSelect and OnDeselect, and the end of an edit is reported from the latter.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

REGISTER_COMPONENT(engine::InputField, text, characterLimit, interactable, textComponent, placeholder);

std::string InputField::Limit(std::string value, int limit) {
    if (limit <= 0) return value;
    int count = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(value[i]))) continue;
        // Reached at the first byte of a character too many: with limit 2, "aéb" (four bytes) is
        // cut at index 3, leaving "aé" whole.
        if (count == limit) {
            value.resize(i);
            break;
        }
        ++count;
    }
    return value;
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = Limit(std::move(value), characterLimit);
    UpdateLabel();
}

void InputField::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // Compared after the limit is applied, so typing into a full field notifies nobody.
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::AppendText(std::string_view typed) {
    if (!interactable) return;
    std::string clean;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps multi-byte characters intact.
        if (u < 0x20 || u == 0x7f) continue;
        clean.push_back(c);
    }
    if (clean.empty()) return;
    SetText(text + clean);
}

void InputField::Backspace() {
    if (!interactable || text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    SetText(text.substr(0, end));
}

void InputField::Select() {
    if (interactable && isActiveAndEnabled()) UIEventSystem::Current().SetSelected(&gameObject());
}

void InputField::Deselect() {
    if (!_focused) return;
    UIEventSystem& events = UIEventSystem::Current();
    if (events.selected() == &gameObject()) events.SetSelected(nullptr);
    // a field being disabled gets no events any more: end its edit here
    if (_focused) OnDeselect();
}

void InputField::OnSelect() {
    _focused = true;
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the callback, so a listener that calls Deselect does not end the edit twice.
    _focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    Deselect();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = text;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

}  // namespace engine
