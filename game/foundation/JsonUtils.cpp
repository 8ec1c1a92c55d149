/*
 * Loads text resources for the JSON readers and logs a missing one.
 */
#include "game/foundation/JsonUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Pellan {

std::optional<std::string> JsonUtils::ParserContentDataToText(std::string_view txtFile) {
    std::optional<std::string> text = engine::Resources::LoadText(txtFile);
    // A malformed path also returns nothing, but without an error line from here.
    if (!text && engine::Resources::IsWellFormedPath(txtFile))
        engine::Log::Error("JsonUtils: no text resource \"" + std::string(txtFile) + "\"");
    return text;
}

}  // namespace Pellan
