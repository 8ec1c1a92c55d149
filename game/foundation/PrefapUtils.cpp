/*
 * Makes named copies of scene templates and places them. The five-argument LoadPrefab builds on
 * the three-argument one, which takes the copy's name from NameFromPath; a null result passes
 * straight through.
 */
#include "game/foundation/PrefapUtils.h"

#include "engine/scene/SceneDocuments.h"

namespace Pellan {

std::string PrefapUtils::NameFromPath(std::string_view path) {
    std::string_view last;
    std::size_t start = 0;
    // The bound is inclusive so that a path ending in '/' finishes on an empty piece, which is
    // skipped. "levels/Level_0_3/" yields "levels", then "Level_0_3", then nothing. An empty path
    // gives an empty name.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) last = path.substr(start, end - start);
        start = end + 1;
    }
    return std::string(last);
}

engine::GameObject* PrefapUtils::LoadPrefab(std::string_view path, bool setActive, engine::Transform* parent) {
    if (!engine::SceneDocuments::TemplateExists(path)) return nullptr;
    engine::GameObject* copy = engine::SceneDocuments::InstantiateTemplate(path, nullptr);
    if (!copy) return nullptr;
    copy->SetName(NameFromPath(path));
    copy->SetActive(setActive);
    copy->transform().SetParent(parent, true);
    return copy;
}

engine::GameObject* PrefapUtils::LoadPrefab(std::string_view path, bool setActive, engine::Transform* parent,
                                            float scale, const glm::vec3& position) {
    engine::GameObject* copy = LoadPrefab(path, setActive, parent);
    if (!copy) return nullptr;
    // Set after parenting, which may rewrite the local scale to keep the world placement.
    copy->transform().SetLocalScale(glm::vec3(scale));
    copy->transform().SetPosition(position);
    return copy;
}

}  // namespace Pellan
