#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pellan {

// Loads a template (a scene document with one root object) by resource path, e.g.
// "Level_0_3", and puts a copy of it in the scene: named after the last piece of the
// path, active or not as asked, hung under `parent` (null: the scene root) keeping its
// world placement.
class PrefapUtils {
public:
    PrefapUtils() = default;

    // The copy, or null (nothing created) when no template exists at `path`.
    static engine::GameObject* LoadPrefab(std::string_view path, bool setActive, engine::Transform* parent);
    // The same, then local scale (scale, scale, scale) and world position `position` (set
    // after parenting, so the parent's placement does not move it).
    static engine::GameObject* LoadPrefab(std::string_view path, bool setActive, engine::Transform* parent, float scale,
                                          const glm::vec3& position);
    // The copy's component of type T; null when the copy has none or there is no template.
    template <typename T>
    static T* LoadPrefab(std::string_view path, bool setActive, engine::Transform* parent) {
        engine::GameObject* copy = LoadPrefab(path, setActive, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // The last non-empty piece of a '/'-separated path ("levels/Level_0_3/" gives "Level_0_3").
    static std::string NameFromPath(std::string_view path);
};

}  // namespace Pellan
