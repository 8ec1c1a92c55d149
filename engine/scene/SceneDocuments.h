#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LoadError.h"

// Scene documents: JSON files under the content folder that describe object trees. Scenes,
// level contents and prefabs are all documents, named by resource path without extension
// ("scenes/GameScene", "prefabs/Item"). The full description is docs/scene-format.md; in short:
//
//   {                                           an object (the root of an object document)
//     "name": "Item", "tag": "Item", "layer": 3, "active": true,
//     "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//     "components": {                           by registered type name, in order;
//       "Mission": {"MaxItem": 5, "Target": "/Level/Target:DeliveryTarget"},
//       "BoxCollider": {}, "BoxCollider#1": {"enabled": false}   a second one of a type: "#1"
//     },
//     "children": [ {...object...},
//       {"prefab": "prefabs/Chest", "name": "Chest_2",            a prefab instance
//        "transform": {"position": [4, 0, 2]},                     replaces only what it names
//        "overrides": {"Chest": {"Gold": 50},                      the prefab root's components
//                      "children": {"Lid/Lock": {"active": false, "Lock": {"Code": 7}}}}} ]
//   }
//
//   {"objects": [ {...object...}, ... ]}        a scene document: several root objects
//
// Field values: bool, int, float, string; enums by member name (or number); vec3 [x, y, z];
// quat as Euler degrees [x, y, z] (Z, then X, then Y); colour [r, g, b(, a)] or "#RRGGBB(AA)";
// references as paths inside the document (see ReferencePath.h: "/Level/Door",
// "/Level/Door:Door", "/Level/Points/Point[2]") or null; lists as arrays; nested records as
// objects. Overrides merge into nested records and replace lists. References in a prefab are
// paths inside the prefab; references in overrides are paths in the including document.
//
// Loading is all or nothing: any error (unknown type, field, key or enum member, wrong value
// type, dangling or unfit reference, missing or cyclic prefab, unreadable file, invalid JSON)
// gives a LoadError with the document and JSON pointer, and creates no object. Awake and
// OnEnable of the new objects run after every object and reference of the document exists.

namespace engine {

class Engine;
class GameObject;
class Transform;

class SceneDocuments {
public:
    // Scene "Name" is the document "scenes/Name".
    static constexpr std::string_view SceneFolder = "scenes";

    // Makes the objects of the document in the current scene (under `parent` when given, with
    // the written placement as local placement); the result is its (first) root object.
    // Parsed documents are kept in a cache by content folder and path (see ClearCache).
    static LoadResult<GameObject*> LoadDocument(std::string_view path, Transform* parent = nullptr);
    // Every root object of the document, in order.
    static LoadResult<std::vector<GameObject*>> LoadDocumentRoots(std::string_view path, Transform* parent = nullptr);
    // A document given as text, named `documentName` in errors; its prefabs come from the
    // content folder. Not cached.
    static LoadResult<std::vector<GameObject*>> LoadDocumentText(std::string_view json, std::string_view documentName,
                                                                 Transform* parent = nullptr);

    // Checks a document as loading would, without leaving objects behind: it is read afresh
    // (not from the cache), then built and destroyed again inside a lifecycle batch so that
    // no hook runs, because whether a reference fits its field is only known on live
    // objects. Needs no Engine: one is made for the check when none exists.
    static LoadResult<void> Validate(std::string_view path);
    static LoadResult<void> ValidateText(std::string_view json, std::string_view documentName);
    // The folders of the content folder that hold documents; ValidateAll checks every ".json"
    // file below them (other folders may hold JSON data of other kinds).
    static const std::vector<std::string>& DocumentFolders();
    // Every document of the DocumentFolders below `contentDir`, with prefabs looked up in
    // `contentDir`. One error per failing document, in path order. `documentCount`, when
    // given, receives the number of documents checked.
    static std::vector<LoadError> ValidateAll(const std::filesystem::path& contentDir,
                                              std::size_t* documentCount = nullptr);

    // A live object tree as document text (prefab instances expanded), for tools and tests.
    static LoadResult<std::string> ToJson(const GameObject& root);
    // Several root objects as a scene document.
    static LoadResult<std::string> ToJson(const std::vector<const GameObject*>& roots);

    // Makes scene documents the engine's source of scenes by name (for names that have no
    // registered builder): "GameScene" loads "scenes/GameScene". A document that fails to
    // load writes its error to the log and the scene load reports failure.
    static void InstallSceneSource(Engine& engine);
    static bool LoadScene(const std::string& sceneName);

    // --- templates: documents used as prefabs by code ---
    // Whether a document exists at `path`, reads without error and has exactly one root (a
    // reference its field can't hold shows only when instantiating). A document that exists
    // but is broken gives false and logs its error.
    static bool TemplateExists(std::string_view path);
    // A new copy of the template's tree in the scene, under `parent` (null: the scene root)
    // with the template's placement as local placement; null (and an error line) when there is
    // no such template or it fails to load.
    static GameObject* InstantiateTemplate(std::string_view path, Transform* parent = nullptr);

    // Forgets every parsed document (content changed on disk).
    static void ClearCache();
};

}  // namespace engine
