/*
 * Turns the check of a content folder into printed lines and an exit-style result, where a single
 * failing document is enough to give 1.
 */
#include "engine/scene/ValidateCommand.h"

#include "engine/scene/SceneDocuments.h"

namespace engine {

int RunValidate(const std::filesystem::path& dir, std::ostream& out) {
    std::size_t count = 0;
    const auto errors = SceneDocuments::ValidateAll(dir, &count);
    for (const LoadError& error : errors) out << error.ToString() << "\n";
    out << "scene documents: " << count << " checked, " << errors.size() << " failed\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace engine
