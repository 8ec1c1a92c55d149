#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"

// What a scene document says once it has been read and checked: the object tree with prefab
// instances expanded and overrides applied, every value converted to its field's type and
// every reference tied to a node of the tree. No engine object exists yet, so a document
// that fails anywhere leaves the scene untouched. Internal to engine/scene.

namespace engine {

struct ComponentType;
struct ComponentField;
struct DocNode;

// A reference field's value. A reference is checked when its document has been read
// completely, since it may point at an object written further down.
struct DocRef {
    enum class Kind {
        Null,          // written as null
        Object,        // the GameObject at the path
        Transform,     // its Transform
        Component,     // its `component`-th component
        FirstFitting,  // the first of its components the field can hold (path without ":Type")
    };
    Kind kind = Kind::Null;
    bool resolved = true;  // false until the path is tied to `node`
    RefTarget target{};    // what the field holds
    std::string text;      // the path as written
    const DocNode* node = nullptr;
    int component = -1;
    std::string document;  // where it was written, for the errors found only when building
    std::string pointer;
};

// One value of a field, of the TypeDesc kind it was checked against.
struct DocValue {
    FieldKind kind{};
    bool b = false;
    int i = 0;  // Int, and an Enum's member value
    float f = 0.f;
    std::string s;
    glm::vec3 v{0.f};
    glm::quat q{1.f, 0.f, 0.f, 0.f};
    Color c;
    std::unique_ptr<DocRef> ref;
    std::vector<DocValue> items;                                // List
    std::vector<std::pair<const FieldDesc*, DocValue>> fields;  // Record: the fields written

    DocValue() = default;
    DocValue(DocValue&&) = default;
    DocValue& operator=(DocValue&&) = default;
    DocValue Clone() const;
};

struct DocComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    // the fields the document sets; the others keep the component's defaults
    std::vector<std::pair<const ComponentField*, DocValue>> fields;
};

struct DocNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    std::vector<DocComponent> components;
    std::vector<std::unique_ptr<DocNode>> children;
    DocNode* parent = nullptr;
};

struct DocumentTree {
    std::string path;
    std::vector<std::unique_ptr<DocNode>> roots;
    // What including this document adds, prefabs expanded. The cache shares trees, so a
    // document that includes this one checks its limits against these, not against what it
    // read itself.
    std::size_t objectCount = 0;
    int height = 0;                        // object levels from a root down to the deepest leaf
    std::vector<std::string> prefabChain;  // the longest chain of prefabs below it, outermost first
};

// A deep copy of `node` and its subtree; references into the subtree point into the copy.
std::unique_ptr<DocNode> CloneTree(const DocNode& node, DocNode* parent);

// Visits every reference value held by components of `node`'s subtree.
template <typename Visit>
void ForEachRef(DocValue& value, Visit& visit) {
    if (value.ref) visit(*value.ref);
    for (DocValue& item : value.items) ForEachRef(item, visit);
    for (auto& field : value.fields) ForEachRef(field.second, visit);
}

template <typename Visit>
void ForEachRef(DocNode& node, Visit&& visit) {
    for (DocComponent& c : node.components)
        for (auto& field : c.fields) ForEachRef(field.second, visit);
    for (auto& child : node.children) ForEachRef(*child, visit);
}

}  // namespace engine
