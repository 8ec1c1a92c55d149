#pragma once

#include <string>
#include <vector>

#include "engine/scene/LoadError.h"

namespace engine {

class GameObject;

// Writes live object trees back as a scene document: every registered component with every
// serialized field, references as paths inside the written trees. Prefab instances come out
// expanded. A component type that is not registered, or a reference to an object outside the
// trees, is an error: the text would not load back as the same objects.
class DocumentWriter {
public:
    // One root: an object document. Several (`scene`): {"objects": [...]}.
    static LoadResult<std::string> Write(const std::vector<const GameObject*>& roots, bool scene);
};

}  // namespace engine
