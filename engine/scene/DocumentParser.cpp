/*
 * Reads JSON documents into DocumentTrees, checking keys, value types and limits on the way. Parse
 * and ParseText lead to Read, which gives the parsed JSON to a Reader; for a prefab instance the
 * Reader calls back into Include, which loads, reads and caches that document in turn. The Reader
 * clones the prefab's root and lays the instance's properties and overrides over the copy.
 * References are resolved once the whole document is read, since they may name later objects.
 * Nested Readers share _including, the stack of documents being read, for the cycle and depth
 * checks. Failures travel as DocumentFailure until Parse or ParseText returns them.
 */
#include "engine/scene/DocumentParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/JsonPointer.h"
#include "engine/scene/ReferencePath.h"

namespace engine {

// Carries a LoadError out of the recursive reader.
struct DocumentFailure {
    // Instance may edit this on its way up, to add which document included the failing one.
    LoadError error;
};

namespace {

using json = nlohmann::ordered_json;

// Counted in objects from the document's root, which is level 1.
constexpr int kMaxDepth = DocumentParser::MaxObjectDepth;

// Extends a JSON pointer by one key. The key goes through JsonPointerToken because it may itself
// contain a '/', which would read as another step.
std::string At(const std::string& pointer, std::string_view key) {
    return pointer + "/" + JsonPointerToken(key);
}
// An index has nothing to escape: "/objects" with index 2 becomes "/objects/2".
std::string At(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// Names the JSON type for error messages. Signed and unsigned whole numbers are both "int", while
// 1.0 is parsed as a float and named so.
const char* KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "int";
        case json::value_t::number_float:
            return "float";
        case json::value_t::string:
            return "string";
        case json::value_t::array:
            return "array";
        case json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string JoinMembers(const std::vector<std::pair<std::string, int>>& members) {
    std::string out;
    for (const auto& [name, value] : members) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// The digit's value from 0 to 15 in either letter case, or -1 for any other character, which
// ColorValue turns into an error.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Each sibling list's children by name, built on first use of the list.
using SiblingIndex = std::unordered_map<const void*, std::unordered_map<std::string_view, std::vector<DocNode*>>>;

// Reads one document. The counters, the type cache and the sibling index belong to that document
// alone; a prefab met on the way is read by a Reader of its own, reached through _include.
class Reader {
public:
    using IncludeFn = std::function<std::shared_ptr<const DocumentTree>(const std::string&)>;

    // The include stack is kept by reference, so it has to outlive the Reader. It must already end
    // with this document's path, because the depth sums below count on that entry.
    Reader(std::string path, const std::vector<std::string>& including, IncludeFn include)
        : _path(std::move(path)), _including(including), _include(std::move(include)) {}

    std::unique_ptr<DocumentTree> Document(const json& j) {
        auto tree = std::make_unique<DocumentTree>();
        tree->path = _path;
        if (!j.is_object()) Fail("", std::string("expected a document object, got ") + KindOf(j));
        // The key "objects" decides the form: with it the document is a scene, without it the
        // document is itself one object.
        if (j.contains("objects")) {
            // a scene: several root objects
            for (const auto& [key, value] : j.items()) {
                if (key != "objects") Fail(At("", key), "unknown key " + Quote(key) + " of a scene document");
            }
            const json& objects = j["objects"];
            const std::string ptr = "/objects";
            if (!objects.is_array()) Fail(ptr, std::string("expected an array of objects, got ") + KindOf(objects));
            for (std::size_t i = 0; i < objects.size(); ++i) {
                tree->roots.push_back(Node(objects[i], At(ptr, i), nullptr, 1));
            }
        } else {
            tree->roots.push_back(Node(j, "", nullptr, 1));
        }
        // A second pass, because a reference may name an object written further down. References
        // already marked resolved are passed over; those of a prefab were settled against its own
        // roots when it was read.
        for (auto& root : tree->roots) {
            ForEachRef(*root, [&](DocRef& ref) {
                if (!ref.resolved) Resolve(ref, tree->roots);
            });
        }
        // The totals travel with the tree, so a document that includes it can check its limits
        // without walking it again.
        tree->objectCount = _objectCount;
        tree->height = _height;
        tree->prefabChain = std::move(_prefabChain);
        return tree;
    }

private:
    // Stamps the error with this document's path. As it never returns, the code after a failed
    // check can rely on the check having held.
    [[noreturn]] void Fail(const std::string& pointer, std::string message) const {
        throw DocumentFailure{LoadError{_path, pointer, std::move(message)}};
    }
    [[noreturn]] void Expected(const json& j, const std::string& pointer, std::string_view what) const {
        Fail(pointer, "expected " + std::string(what) + ", got " + KindOf(j));
    }

    // --- objects ---

    std::unique_ptr<DocNode> Node(const json& j, const std::string& ptr, DocNode* parent, int depth) {
        if (!j.is_object()) Expected(j, ptr, "an object");
        // Checked before the prefab branch, so an instance placed too deep is refused without
        // loading its prefab.
        if (depth > kMaxDepth) Fail(ptr, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        // Has to leave before the count below: CheckPrefabLimits adds the prefab's whole object
        // count, its root included, and the root would otherwise be counted twice.
        if (j.contains("prefab")) return Instance(j, ptr, parent, depth);
        if (_objectCount >= DocumentParser::MaxObjects)
            Fail(ptr, "more than " + std::to_string(DocumentParser::MaxObjects) + " objects");
        ++_objectCount;
        _height = std::max(_height, depth);
        auto node = std::make_unique<DocNode>();
        node->parent = parent;
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            // The shared keys are tried first; only what Property doesn't know is compared with
            // the keys special to a plain object.
            if (Property(key, value, at, *node)) continue;
            if (key == "components") {
                Components(value, at, *node);
            } else if (key == "children") {
                if (!value.is_array()) Expected(value, at, "an array of objects");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    node->children.push_back(Node(value[i], At(at, i), node.get(), depth + 1));
                }
            } else if (key == "overrides") {
                // Gets its own message, since the key is a real one that is merely used on the
                // wrong kind of object.
                Fail(at, "'overrides' belong to a prefab instance (an object with \"prefab\")");
            } else {
                Fail(at, "unknown key " + Quote(key) + " of an object");
            }
        }
        return node;
    }

    // The keys an object and a prefab instance share; false when `key` is none of them.
    bool Property(const std::string& key, const json& value, const std::string& at, DocNode& node) {
        if (key == "name") {
            if (!value.is_string()) Expected(value, at, "string");
            node.name = value.get<std::string>();
        } else if (key == "tag") {
            if (!value.is_string()) Expected(value, at, "string");
            node.tag = value.get<std::string>();
        } else if (key == "layer") {
            const int layer = Int(value, at);
            if (layer < 0 || layer > 31) Fail(at, "layer " + std::to_string(layer) + " is outside 0..31");
            node.layer = layer;
        } else if (key == "active") {
            if (!value.is_boolean()) Expected(value, at, "bool");
            node.active = value.get<bool>();
        } else if (key == "transform") {
            TransformValues(value, at, node);
        } else {
            // Not an error here: the callers go on to try keys of their own and report what is
            // left.
            return false;
        }
        return true;
    }

    // Each key given replaces that part of the placement, so an instance can move a prefab
    // without restating its rotation and scale.
    void TransformValues(const json& j, const std::string& ptr, DocNode& node) {
        if (!j.is_object()) Expected(j, ptr, "an object with position, rotation, scale");
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            if (key == "position") {
                node.position = Vec3(value, at, "position [x, y, z]");
            } else if (key == "rotation") {
                // The angles become a quaternion at once, so an override replaces the whole
                // rotation and can't change a single axis.
                node.rotation = Transform::Euler(Vec3(value, at, "Euler angles [x, y, z] in degrees"));
            } else if (key == "scale") {
                node.scale = Vec3(value, at, "scale [x, y, z]");
            } else {
                Fail(at, "unknown key " + Quote(key) + " of a transform (position, rotation, scale)");
            }
        }
    }

    // Reads the components in written order. Keys of one type must count up from 0, because
    // NthComponent and Resolve find a component by counting that type through the list.
    void Components(const json& j, const std::string& ptr, DocNode& node) {
        if (!j.is_object()) Expected(j, ptr, "an object of components by type name");
        std::unordered_map<const ComponentType*, int> seen;
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            std::string typeName, error;
            int index = 0;
            if (!ReferencePath::ParseComponentKey(key, typeName, index, error)) Fail(at, error);
            const ComponentType* type = FindType(typeName, at);
            // How many of this type came before. If index 2 follows directly on index 0, the
            // expected value is 1, so the key is refused and the message shows the key for 1.
            const int expected = seen[type]++;
            if (index != expected) {
                Fail(at, "component key " + Quote(key) + " out of order: this is " + typeName + " number " +
                             std::to_string(expected + 1) + ", key " +
                             Quote(ReferencePath::FormatComponentKey(typeName, expected)));
            }
            DocComponent component;
            component.type = type;
            ComponentBody(value, at, component);
            node.components.push_back(std::move(component));
        }
    }

    // Looks a type up once per document and remembers it. The name "Transform" is refused for
    // component keys; Resolve handles it before coming here.
    const ComponentType* FindType(const std::string& name, const std::string& at) {
        if (name == "Transform") Fail(at, "the Transform is written under \"transform\", not as a component");
        auto it = _types.find(name);
        if (it != _types.end()) return it->second;
        const ComponentType* type = ComponentRegistry::Instance().Find(name);
        if (!type) Fail(at, "unknown component type " + Quote(name));
        // Reached only for a type that was found, so the cache holds no null pointers.
        _types.emplace(name, type);
        return type;
    }

    // Field values of one component; in an override they merge into what the prefab set.
    void ComponentBody(const json& j, const std::string& ptr, DocComponent& component) {
        if (!j.is_object()) Expected(j, ptr, "an object of field values");
        const auto& fields = component.type->Fields();
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            if (key == "enabled") {
                // "enabled" is taken before the field search, so it always means the component's
                // switch and not a field of that name.
                if (!value.is_boolean()) Expected(value, at, "bool");
                component.enabled = value.get<bool>();
                continue;
            }
            const std::string& name = key;  // a structured binding can't be captured everywhere
            auto field = std::find_if(fields.begin(), fields.end(),
                                      [&name](const ComponentField& f) { return f.desc.name == name; });
            if (field == fields.end()) {
                Fail(at, "unknown field " + Quote(key) + " of component " + Quote(component.type->name));
            }
            // The address of the field's description serves as the key and is used again by the
            // builder, so the type's field list must stay in place as long as the tree is used.
            SetField(component.fields, &*field, Value(value, *field->desc.type, at));
        }
    }

    // Sets a field, or merges into the value it already has. Records merge by sub-field: {a: 1, b:
    // 2} overridden with {b: 3} gives {a: 1, b: 3}. Every other kind, lists included, is replaced
    // whole.
    template <typename Key>
    static void SetField(std::vector<std::pair<Key, DocValue>>& fields, Key key, DocValue value) {
        for (auto& [k, existing] : fields) {
            if (k != key) continue;
            // Equal keys mean the same field and therefore the same type, so the new value is a
            // record too.
            if (existing.kind == FieldKind::Record) {
                for (auto& [sub, subValue] : value.fields) SetField(existing.fields, sub, std::move(subValue));
            } else {
                existing = std::move(value);
            }
            return;
        }
        fields.emplace_back(key, std::move(value));
    }

    // --- prefab instances ---

    // "levels/L -> prefabs/A -> prefabs/B": the documents being read, then `more`.
    std::string Chain(const std::vector<std::string>& more) const {
        std::string chain;
        for (const std::string& path : _including) chain += path + " -> ";
        for (const std::string& path : more) chain += path + " -> ";
        // Cuts the last " -> ", which is four characters long.
        if (!chain.empty()) chain.resize(chain.size() - 4);
        return chain;
    }

    // What building `tree` at `depth` adds to this document, against the limits. A cached
    // tree was never read below this document, so its own counts stand for what it builds.
    void CheckPrefabLimits(const DocumentTree& tree, const std::string& path, const std::string& at, int depth) {
        // The chain under this document if the prefab is taken in: the prefab itself, then the
        // deepest nest it brought along.
        std::vector<std::string> below{path};
        below.insert(below.end(), tree.prefabChain.begin(), tree.prefabChain.end());
        // One is taken off because the stack's first entry is the document asked for, not a
        // prefab. With the stack {L, A} and a prefab B whose own chain is {C}, the depth is 2 - 1
        // + 2 = 3.
        if (_including.size() - 1 + below.size() > static_cast<std::size_t>(DocumentParser::MaxPrefabDepth)) {
            Fail(at, "prefabs nested more than " + std::to_string(DocumentParser::MaxPrefabDepth) +
                         " deep: " + Chain(below));
        }
        // The prefab's root lands at `depth` and is already level 1 of its own height. At depth 3
        // with height 4 the lowest object is at 3 - 1 + 4 = 6.
        if (depth - 1 + tree.height > kMaxDepth) {
            Fail(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep through prefab " + Quote(path));
        }
        // The subtraction can't drop below zero: both places that raise _objectCount check it
        // against the limit first.
        if (tree.objectCount > DocumentParser::MaxObjects - _objectCount) {
            Fail(at, "more than " + std::to_string(DocumentParser::MaxObjects) + " objects (this instance adds " +
                         std::to_string(tree.objectCount) + "): " + Chain({path}));
        }
        _objectCount += tree.objectCount;
        _height = std::max(_height, depth - 1 + tree.height);
        // Keeps the longest chain seen so far, which becomes the tree's prefabChain for whoever
        // includes this document.
        if (below.size() > _prefabChain.size()) _prefabChain = std::move(below);
    }

    // Builds a node from a prefab. The path, cycle and depth are checked before loading, the root
    // count and limits before cloning, and then the instance's own keys are laid over the copy.
    std::unique_ptr<DocNode> Instance(const json& j, const std::string& ptr, DocNode* parent, int depth) {
        const json& prefab = j["prefab"];
        const std::string prefabAt = At(ptr, "prefab");
        if (!prefab.is_string()) Expected(prefab, prefabAt, "a document path");
        const std::string path = prefab.get<std::string>();
        if (!Resources::IsWellFormedPath(path)) {
            Fail(prefabAt, "bad document path " + Quote(path) +
                               " (relative to the content folder, '/'-separated, "
                               "without extension)");
        }
        // Must come before _include. A document enters the cache only when it is fully read, so a
        // prefab that leads back to itself would be loaded again and again.
        if (std::find(_including.begin(), _including.end(), path) != _including.end()) {
            std::string chain;
            // Starts at the first occurrence, leaving out the documents that merely lead to the
            // cycle: with the stack L, A, B and the path A the message reads "A -> B -> A".
            for (auto it = std::find(_including.begin(), _including.end(), path); it != _including.end(); ++it) {
                chain += *it + " -> ";
            }
            Fail(prefabAt, "cyclic prefab: " + chain + path);
        }
        // checked before reading, since reading recurses into the prefab
        if (_including.size() > static_cast<std::size_t>(DocumentParser::MaxPrefabDepth)) {
            Fail(prefabAt, "prefabs nested more than " + std::to_string(DocumentParser::MaxPrefabDepth) +
                               " deep: " + Chain({path}));
        }
        std::shared_ptr<const DocumentTree> tree;
        try {
            tree = _include(path);
        } catch (DocumentFailure& failure) {
            // The missing document is the one named right here, so the error is moved to this
            // "prefab" key, where it can be corrected.
            if (failure.error.notFound && failure.error.document == path) {
                Fail(prefabAt, "no prefab document " + Quote(path));
            }
            // A failure inside the prefab keeps its own document and pointer, and each including
            // level adds where it came through.
            failure.error.message += " (in prefab included by " + _path + ": " + ptr + ")";
            // Cleared so that callers further up don't take it for the absence of the document
            // they asked for.
            failure.error.notFound = false;
            throw;
        }
        if (tree->roots.size() != 1) {
            Fail(prefabAt, "prefab " + Quote(path) + " has " + std::to_string(tree->roots.size()) +
                               " root objects; a prefab has exactly one");
        }
        // Checked before cloning, so an instance that breaks a limit is not copied first.
        CheckPrefabLimits(*tree, path, prefabAt, depth);
        // The cached tree is const and shared by all its instances, so the changes below need a
        // copy of their own.
        std::unique_ptr<DocNode> node = CloneTree(*tree->roots.front(), parent);
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            if (key == "prefab" || Property(key, value, at, *node)) continue;
            if (key == "overrides") {
                Overrides(value, at, *node, path);
            } else if (key == "components" || key == "children") {
                Fail(at, "a prefab instance changes its prefab through \"overrides\"; it has no " + Quote(key));
            } else {
                Fail(at, "unknown key " + Quote(key) + " of a prefab instance");
            }
        }
        return node;
    }

    // Changes what lies inside the clone. Keys other than "children" are component keys on the
    // prefab's root; the root's name, tag or placement are written beside "overrides" instead.
    void Overrides(const json& j, const std::string& ptr, DocNode& root, const std::string& prefab) {
        if (!j.is_object()) Expected(j, ptr, "an object of overrides");
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            if (key == "children") {
                ChildOverrides(value, at, root, prefab);
            } else {
                OverrideComponent(key, value, at, root, prefab);
            }
        }
    }

    void OverrideComponent(const std::string& key, const json& value, const std::string& at, DocNode& node,
                           const std::string& prefab) {
        std::string typeName, error;
        int index = 0;
        if (!ReferencePath::ParseComponentKey(key, typeName, index, error)) Fail(at, error);
        const ComponentType* type = FindType(typeName, at);
        // An override can only change a component the prefab has; one it lacks is an error and is
        // not added.
        DocComponent* target = NthComponent(node, type, index);
        if (!target) {
            Fail(at, "prefab " + Quote(prefab) + " has no component " + Quote(key) + " on " + Quote(node.name));
        }
        ComponentBody(value, at, *target);
    }

    void ChildOverrides(const json& j, const std::string& ptr, DocNode& root, const std::string& prefab) {
        if (!j.is_object()) Expected(j, ptr, "an object of overrides by relative path");
        // find every target first, so a renaming override does not change what later paths mean
        // (the index is only good until then)
        std::vector<std::pair<DocNode*, std::pair<const json*, std::string>>> targets;
        // Kept apart from _siblingIndex because the second loop may rename nodes, and the shared
        // index must be built from final names only.
        SiblingIndex index;
        for (const auto& [key, value] : j.items()) {
            const std::string at = At(ptr, key);
            std::string error;
            auto pieces = ReferencePath::ParseRelative(key, error);
            if (!pieces) Fail(at, "bad path " + Quote(key) + ": " + error);
            DocNode* node = &root;
            std::string where = root.name;
            for (const auto& piece : *pieces) {
                node = FindIndexed(index, node->children, piece, where, at, "prefab " + Quote(prefab) + " has ");
                where += "/" + piece.name;
            }
            if (!value.is_object()) Expected(value, at, "an object of overrides");
            // The pointer to the JSON value stays good because the document outlives this call.
            targets.push_back({node, {&value, at}});
        }
        // Applied in written order. Two paths can name the same object, for example with and
        // without [0], and then the later value of a property stands.
        for (auto& [node, entry] : targets) {
            const auto& [value, at] = entry;
            for (const auto& [key, v] : value->items()) {
                const std::string keyAt = At(at, key);
                if (Property(key, v, keyAt, *node)) continue;
                if (key == "children" || key == "components") {
                    Fail(keyAt, "overrides change existing objects and components; " + Quote(key) + " can't be here");
                }
                OverrideComponent(key, v, keyAt, *node, prefab);
            }
        }
    }

    // Counts down on matching components only. For types A, B, A and index 1 of A, the first A
    // lowers the index to 0 and the second is returned. Null when there are too few.
    static DocComponent* NthComponent(DocNode& node, const ComponentType* type, int index) {
        for (DocComponent& c : node.components) {
            if (c.type != type) continue;
            if (index-- == 0) return &c;
        }
        return nullptr;
    }

    // The child a path piece names among `children`; `where` is the parent's path for messages.
    template <typename Children>
    DocNode* FindChild(const Children& children, const ReferencePath::Piece& piece, const std::string& where,
                       const std::string& at, const std::string& lead) {
        // A negative piece.index means that none was written. The first match is then taken, but
        // the count goes on so that an ambiguous name can be reported.
        int count = 0;
        DocNode* found = nullptr;
        for (const auto& child : children) {
            if (child->name != piece.name) continue;
            if (count == piece.index || (piece.index < 0 && count == 0)) found = child.get();
            ++count;
        }
        const std::string under = where.empty() ? "at the root" : "under " + Quote(where);
        if (count == 0) Fail(at, lead + "no object " + Quote(piece.name) + " " + under);
        if (piece.index < 0 && count > 1) {
            // Spells out the valid range: three objects named Lamp give "write Lamp[0] to
            // Lamp[2]".
            Fail(at, lead + std::to_string(count) + " objects named " + Quote(piece.name) + " " + under + ": write " +
                         piece.name + "[0] to " + piece.name + "[" + std::to_string(count - 1) + "]");
        }
        if (!found) {
            Fail(at, lead + "only " + std::to_string(count) + " object(s) named " + Quote(piece.name) + " " + under);
        }
        return found;
    }

    // --- references ---

    // FindChild through an index of each sibling list by name: levels hold long lists of
    // same-level objects that many references and overrides point into. An index is only good
    // while no name changes.
    DocNode* FindIndexed(SiblingIndex& index, const std::vector<std::unique_ptr<DocNode>>& siblings,
                         const ReferencePath::Piece& piece, const std::string& where, const std::string& at,
                         const std::string& lead) {
        // The key is the list's address and the names are views into the nodes' own strings, so
        // neither lists nor nodes may move or be freed while the index is in use.
        auto [entry, added] = index.try_emplace(&siblings);
        auto& byName = entry->second;
        if (added)
            for (const auto& child : siblings) byName[child->name].push_back(child.get());
        auto it = byName.find(piece.name);
        const std::size_t count = it == byName.end() ? 0 : it->second.size();
        // With a single match, a name without an index and the same name with [0] mean the same
        // object.
        if (count == 1 && piece.index <= 0) return it->second.front();
        if (count > 0 && piece.index >= 0 && static_cast<std::size_t>(piece.index) < count) {
            return it->second[piece.index];
        }
        // What is left is an error: no such name, several without an index, or an index past the
        // end. FindChild scans the list again to word it.
        return FindChild(siblings, piece, where, at, lead);  // gives the error
    }

    // Follows the path from the document's roots to a node, then settles from the field's type and
    // the part naming a component what the reference stands for. The builder later turns that into
    // a pointer.
    void Resolve(DocRef& ref, const std::vector<std::unique_ptr<DocNode>>& roots) {
        std::string error;
        auto path = ReferencePath::Parse(ref.text, error);
        if (!path) Fail(ref.pointer, "bad reference " + Quote(ref.text) + ": " + error);
        const std::string lead = "dangling reference " + Quote(ref.text) + ": ";
        // the document is read: no name changes any more
        const DocNode* node = FindIndexed(_siblingIndex, roots, path->pieces.front(), "", ref.pointer, lead);
        std::string where = "/" + path->pieces.front().name;
        for (std::size_t i = 1; i < path->pieces.size(); ++i) {
            node = FindIndexed(_siblingIndex, node->children, path->pieces[i], where, ref.pointer, lead);
            where += "/" + path->pieces[i].name;
        }
        // Points into the tree this Reader is building, which owns the node.
        ref.node = node;
        ref.resolved = true;
        const bool named = !path->component.empty();
        const bool transform = path->component == "Transform";
        // An index after Transform may only be 0, whatever the field holds.
        if (transform && path->componentIndex != 0) Fail(ref.pointer, lead + "an object has one Transform");
        // A GameObject field takes a plain path only, and a Transform field takes a plain path or
        // one that names the Transform. Component fields go on below.
        switch (ref.target) {
            case RefTarget::GameObject:
                if (named) Fail(ref.pointer, "this field holds a GameObject: write the object's path without ':'");
                ref.kind = DocRef::Kind::Object;
                return;
            case RefTarget::Transform:
                if (named && !transform) {
                    Fail(ref.pointer, "this field holds a Transform: write the object's path without ':'");
                }
                ref.kind = DocRef::Kind::Transform;
                return;
            case RefTarget::Component:
                break;
        }
        if (!named) {
            // Which component fits depends on the field's own type, so the choice is left to the
            // builder, which tries them in order.
            ref.kind = DocRef::Kind::FirstFitting;
        } else if (transform) {
            // Accepted here even if the field can't hold a Transform; the builder finds that out
            // when it sets the reference.
            ref.kind = DocRef::Kind::Transform;
        } else {
            const ComponentType* type = FindType(path->component, ref.pointer);
            int index = -1;
            // n drops only on components of the wanted type, while the stored index is the place
            // among all of them: for A, B, A the second A gives 2, matching the builder's
            // component list.
            for (int i = 0, n = path->componentIndex; i < static_cast<int>(node->components.size()); ++i) {
                if (node->components[i].type == type && n-- == 0) {
                    index = i;
                    break;
                }
            }
            if (index < 0) {
                Fail(ref.pointer, lead + "no component " +
                                      Quote(ReferencePath::FormatComponentKey(path->component, path->componentIndex)) +
                                      " on " + Quote(where));
            }
            ref.kind = DocRef::Kind::Component;
            ref.component = index;
        }
    }

    // --- values ---

    DocValue Value(const json& j, const TypeDesc& type, const std::string& ptr) {
        // Reads a JSON value as the field's type demands, calling itself for list elements and
        // record fields. The kind is copied so that SetField can tell records from the rest.
        DocValue v;
        v.kind = type.kind;
        switch (type.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) Expected(j, ptr, "bool");
                v.b = j.get<bool>();
                break;
            case FieldKind::Int:
                v.i = Int(j, ptr);
                break;
            case FieldKind::Float:
                v.f = Float(j, ptr);
                break;
            case FieldKind::String:
                if (!j.is_string()) Expected(j, ptr, "string");
                v.s = j.get<std::string>();
                break;
            case FieldKind::Enum:
                // Kept as the member's number, whichever way it was written.
                v.i = Enum(j, type, ptr);
                break;
            case FieldKind::Vec3:
                v.v = Vec3(j, ptr, "vec3 [x, y, z]");
                break;
            case FieldKind::Quat:
                v.q = Transform::Euler(Vec3(j, ptr, "Euler angles [x, y, z] in degrees"));
                break;
            case FieldKind::Color:
                v.c = ColorValue(j, ptr);
                break;
            case FieldKind::Ref:
                // Made even for null, because the builder reads through this pointer for every
                // reference.
                v.ref = std::make_unique<DocRef>();
                if (j.is_null()) break;
                if (!j.is_string()) Expected(j, ptr, "a reference path or null");
                // Left open until the whole document is read. Text, document and pointer are kept
                // because the builder may still refuse the reference and must say where it was
                // written.
                v.ref->resolved = false;
                v.ref->target = type.refTarget;
                v.ref->text = j.get<std::string>();
                v.ref->document = _path;
                v.ref->pointer = ptr;
                break;
            case FieldKind::List:
                if (!j.is_array()) Expected(j, ptr, "array");
                v.items.reserve(j.size());
                for (std::size_t i = 0; i < j.size(); ++i) v.items.push_back(Value(j[i], *type.element, At(ptr, i)));
                break;
            case FieldKind::Record:
                if (!j.is_object()) Expected(j, ptr, "an object of record fields");
                for (const auto& [key, value] : j.items()) {
                    const std::string& name = key;
                    auto field = std::find_if(type.fields.begin(), type.fields.end(),
                                              [&name](const FieldDesc& f) { return f.name == name; });
                    const std::string at = At(ptr, key);
                    if (field == type.fields.end()) Fail(at, "unknown field " + Quote(key) + " of this record");
                    // Only the fields written are listed; the builder leaves the record's others
                    // as they are.
                    v.fields.emplace_back(&*field, Value(value, *field->type, at));
                }
                break;
        }
        return v;
    }

    // Accepts whole numbers within int range; 1.0 is refused because it is parsed as a float.
    int Int(const json& j, const std::string& ptr) const {
        // Handled first because a number above the int64 range is stored as unsigned and would
        // come out wrong if read as int64. 3000000000 is above INT_MAX, 2147483647, and fails
        // here.
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) Fail(ptr, "int out of range");
            return static_cast<int>(u);
        }
        if (!j.is_number_integer()) Expected(j, ptr, "int");
        const auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) Fail(ptr, "int out of range");
        return static_cast<int>(i);
    }

    // Whole numbers are welcome too, so 2 can be written for 2.0.
    float Float(const json& j, const std::string& ptr) const {
        if (!j.is_number()) Expected(j, ptr, "float");
        const double d = j.get<double>();
        // Tested as a double, before the cast: 1e39 is a valid double but lies beyond the largest
        // float, about 3.4e38.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            Fail(ptr, "number out of float range");
        return static_cast<float>(d);
    }

    // The caller words `what` for the message; a bad element is reported at its own index.
    glm::vec3 Vec3(const json& j, const std::string& ptr, std::string_view what) const {
        if (!j.is_array()) Expected(j, ptr, what);
        if (j.size() != 3)
            Fail(ptr, "expected " + std::string(what) + ", got " + std::to_string(j.size()) + " numbers");
        return {Float(j[0], At(ptr, 0)), Float(j[1], At(ptr, 1)), Float(j[2], At(ptr, 2))};
    }

    Color ColorValue(const json& j, const std::string& ptr) const {
        constexpr std::string_view what = "colour [r, g, b, a] or \"#RRGGBB\" / \"#RRGGBBAA\"";
        Color c;
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Seven characters are '#' with three pairs of digits; nine add a pair for alpha.
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
                Fail(ptr, "expected " + std::string(what) + ", got " + Quote(s));
            // Alpha starts at 1, so a colour of six digits is opaque.
            float channels[4] = {1.f, 1.f, 1.f, 1.f};
            // Channel k takes the digits at 1 + 2k and 2 + 2k. In "#FF8000", k = 1 reads '8' and
            // '0', so green is 128 / 255, about 0.5; at k = 3 the position reaches 7, the length,
            // and the loop ends.
            for (std::size_t k = 0; 1 + 2 * k < s.size(); ++k) {
                const int hi = HexDigit(s[1 + 2 * k]), lo = HexDigit(s[2 + 2 * k]);
                if (hi < 0 || lo < 0) Fail(ptr, "expected " + std::string(what) + ", got " + Quote(s));
                channels[k] = static_cast<float>(hi * 16 + lo) / 255.f;
            }
            return Color{channels[0], channels[1], channels[2], channels[3]};
        }
        if (!j.is_array()) Expected(j, ptr, what);
        if (j.size() != 3 && j.size() != 4) {
            Fail(ptr, "expected " + std::string(what) + ", got " + std::to_string(j.size()) + " numbers");
        }
        // Numbers are taken as written, without clamping or dividing by 255.
        c.r = Float(j[0], At(ptr, 0));
        c.g = Float(j[1], At(ptr, 1));
        c.b = Float(j[2], At(ptr, 2));
        // With three numbers alpha keeps the value a new Color has.
        if (j.size() == 4) c.a = Float(j[3], At(ptr, 3));
        return c;
    }

    // Takes a member's name, matched exactly, or its number. A number that belongs to no member is
    // refused, so the result is a declared value either way.
    int Enum(const json& j, const TypeDesc& type, const std::string& ptr) const {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (const auto& [member, value] : type.enumMembers)
                if (member == name) return value;
            Fail(ptr, "unknown enum member " + Quote(name) + " (one of: " + JoinMembers(type.enumMembers) + ")");
        }
        if (!j.is_number_integer()) Expected(j, ptr, "an enum member name or number");
        const int number = Int(j, ptr);
        for (const auto& [member, value] : type.enumMembers)
            if (value == number) return value;
        Fail(ptr, "no enum member has the value " + std::to_string(number) +
                      " (one of: " + JoinMembers(type.enumMembers) + ")");
    }

    std::string _path;
    // Belongs to the parser; grows and shrinks as prefabs are read beneath this document.
    const std::vector<std::string>& _including;
    IncludeFn _include;
    std::unordered_map<std::string, const ComponentType*> _types;
    // Filled during Resolve, when names are final.
    SiblingIndex _siblingIndex;
    // Includes the objects brought in by prefab instances.
    std::size_t _objectCount = 0;
    // The deepest object level so far, prefab contents included.
    int _height = 0;
    // The longest chain of prefabs below this document, which is not itself in it.
    std::vector<std::string> _prefabChain;
};

// Removes `path` from the include stack however reading it ends.
class IncludeScope {
public:
    IncludeScope(std::vector<std::string>& stack, std::string path) : _stack(stack) {
        _stack.push_back(std::move(path));
    }
    // Scopes end in the reverse order of their start, so the last entry is the one this scope
    // pushed.
    ~IncludeScope() { _stack.pop_back(); }
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;

private:
    std::vector<std::string>& _stack;
};

}  // namespace

std::shared_ptr<const DocumentTree> DocumentParser::Read(std::string_view text, std::string_view path) {
    json j;
    JsonError error;
    // The depth limit is applied while parsing, so the recursive reading that follows never meets
    // deeper JSON.
    if (!ParseJson(text, j, error, JsonLimits{.maxDepth = MaxJsonDepth, .allowComments = true})) {
        if (error.tooDeep) {
            throw DocumentFailure{LoadError{std::string(path), "",
                                            "nested too deep: arrays and objects more than " +
                                                std::to_string(MaxJsonDepth) + " levels deep (at byte " +
                                                std::to_string(error.byte) + ")"}};
        }
        throw DocumentFailure{LoadError{std::string(path), "", "invalid JSON: " + error.message}};
    }
    // Pushed before the Reader starts, because its cycle and depth checks expect this path on the
    // stack.
    IncludeScope scope(_including, std::string(path));
    // The callback closes the loop: a prefab found by this Reader goes through Include and back
    // into Read with the same stack and cache.
    Reader reader(std::string(path), _including, [this](const std::string& p) { return Include(p); });
    return reader.Document(j);
}

std::shared_ptr<const DocumentTree> DocumentParser::Include(const std::string& path) {
    // Holds finished trees only. A document still being read is not found here, which is why
    // Instance looks for cycles itself.
    if (auto it = _cache.find(path); it != _cache.end()) return it->second;
    // Checked again for paths that come straight from Parse, which Instance has not seen.
    if (!Resources::IsWellFormedPath(path)) {
        throw DocumentFailure{LoadError{path, "",
                                        "bad document path (relative to the content folder, '/'-separated, "
                                        "without extension)"}};
    }
    Resources::TextError why;
    std::optional<std::string> text = Resources::LoadText(path, why);
    if (!text) {
        if (why.kind == Resources::TextError::Kind::NotFound) {
            // The last value marks the document as not found; Instance looks for it to report the
            // error at the "prefab" key.
            throw DocumentFailure{LoadError{path, "", "no such document in the content folder", true}};
        }
        throw DocumentFailure{LoadError{path, "", why.reason}};
    }
    std::shared_ptr<const DocumentTree> tree = Read(*text, path);
    // A failed read throws before this line, so nothing is remembered and a later call loads the
    // document again.
    _cache.emplace(path, tree);
    return tree;
}

// The boundary where DocumentFailure becomes a returned error; other exceptions pass through.
LoadResult<std::shared_ptr<const DocumentTree>> DocumentParser::Parse(std::string_view path) {
    try {
        return Include(std::string(path));
    } catch (DocumentFailure& failure) {
        return std::move(failure.error);
    }
}

// Here `path` loads nothing: it labels errors and stands on the include stack, so a prefab leading
// back to it counts as a cycle. The resulting tree is not cached, though the prefabs it includes
// are.
LoadResult<std::shared_ptr<const DocumentTree>> DocumentParser::ParseText(std::string_view text,
                                                                          std::string_view path) {
    try {
        return Read(text, path);
    } catch (DocumentFailure& failure) {
        return std::move(failure.error);
    }
}

}  // namespace engine
