#pragma once

#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. A tap selects it (UIEventSystem), typing goes to the selected
// field; return or a tap elsewhere ends the edit. `characterLimit` (0 for none) counts
// characters, not bytes. The shown label (`textComponent`) follows `text`; the
// placeholder shows while the text is empty. Write the text through SetText, which
// notifies `onValueChanged` and refreshes the label.
class InputField : public Component, public ISelectHandler {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    Callback<const std::string&> onValueChanged;
    // When an edit ends, with the final text.
    Callback<const std::string&> onEndEdit;

    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // Typed characters; control characters are dropped, the limit cuts the rest.
    void AppendText(std::string_view typed);
    // Removes the last character.
    void Backspace();
    bool isFocused() const { return _focused; }
    void Select();
    void Deselect();

    void OnSelect() override;
    void OnDeselect() override;
    bool IsSelectable() const override { return interactable; }
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override;

    void UpdateLabel();
    // `value` cut to at most `limit` characters (0: whole), never inside a character.
    static std::string Limit(std::string value, int limit);

private:
    bool _focused = false;
};

}  // namespace engine
