#pragma once

#include <vector>

#include "engine/scene/DocumentTree.h"
#include "engine/scene/LoadError.h"

namespace engine {

class GameObject;
class Transform;

// Makes the objects a DocumentTree describes, inside one lifecycle batch: Awake and OnEnable
// run after every object of the document exists and every field (references included) holds
// its value. A reference the field's type can't hold is only found here; the objects made so
// far are then destroyed before the batch ends, so no hook of theirs has run.
class DocumentBuilder {
public:
    // The document's root objects, placed under `parent` (scene root when null) with their
    // written placement as local placement.
    static LoadResult<std::vector<GameObject*>> Build(const DocumentTree& tree, Transform* parent);
};

}  // namespace engine
