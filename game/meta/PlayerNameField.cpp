#include "game/meta/PlayerNameField.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/foundation/PlayerNameText.h"

void PlayerNameField::Put(engine::InputField& field, std::string_view name) {
    field.characterLimit = PlayerNameText::MaxLength;
    if (engine::Text* label = field.textComponent.Get()) {
        // A name is shown as typed: "<b>" in it is three characters, not bold.
        label->richText = false;
        label->wrap = false;
    }
    field.SetTextWithoutNotify(PlayerNameText::Clean(name));
}
