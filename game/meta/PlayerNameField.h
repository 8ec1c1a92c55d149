#pragma once

#include <string_view>

#include "engine/ui/InputField.h"

// The name fields of the settings and the name prompt: at most PlayerNameText::MaxLength
// characters, drawn on one line without markup.
class PlayerNameField {
public:
    // Readies `field` (its limit, its label plain text on one line) and puts `name` in,
    // cleaned, without telling the field's listeners.
    static void Put(engine::InputField& field, std::string_view name);
};
