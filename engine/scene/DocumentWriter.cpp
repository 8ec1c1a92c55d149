/*
 * Turns live object trees into JSON document text in two passes. The first gives each object, its
 * Transform and its registered components a path; the second builds the JSON and looks references
 * up among those paths, so a reference may point at an object that is written later. Both passes
 * pick children and components through the same filters and number component types the same way,
 * which keeps the paths in step with the written keys. A failure at any depth is thrown as a
 * private exception and becomes an error result at the entry point, so no partial text is
 * returned.
 */
#include "engine/scene/DocumentWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/DocumentParser.h"
#include "engine/scene/JsonPointer.h"
#include "engine/scene/ReferencePath.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Carries an error out of any depth of recursion in Writer; DocumentWriter::Write catches it and
// hands back the LoadError inside.
struct WriteFailure {
    LoadError error;
};

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
double Tidy(float value) {
    char buffer[32];
    // Without a precision argument to_chars picks the shortest digits that round-trip. It writes
    // no terminator, so one is added for strtod, and 32 bytes leave room for it after the longest
    // float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    // Parsing the digits as a double matters: casting 0.1f directly would give
    // 0.10000000149011612, and the JSON would show that.
    return std::strtod(buffer, nullptr);
}

json Vec(const glm::vec3& v) {
    return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

// Angles come out of a quaternion with float noise (9.999998 for 10); a ten-thousandth of a
// degree is far below anything visible and keeps rewritten documents free of churn.
double Angle(float degrees) {
    // For 9.999998 this gives 99999.98, rounded to 100000, then 10.
    double d = std::round(static_cast<double>(degrees) * 1e4) / 1e4;
    // Rounding can carry an angle up to a full turn: 359.99998 becomes 360, which is written as 0.
    if (d >= 360.0 || d == 0.0) d = 0.0;  // also turns -0 into 0
    return d;
}

json Euler(const glm::quat& q) {
    const glm::vec3 e = Transform::ToEuler(q);
    return json::array({Angle(e.x), Angle(e.y), Angle(e.z)});
}

bool Live(const GameObject& go) {
    return !go.IsDestroyPending();
}

// Keeps the order of the Transform's children. Name indices and "/children/n" pointers count over
// this list, so objects awaiting destruction take no number: of three siblings A with the first
// one pending, the others become A[0] and A[1].
std::vector<const GameObject*> LiveChildren(const GameObject& go) {
    std::vector<const GameObject*> out;
    for (Transform* t : go.transform().children())
        if (Live(t->gameObject())) out.push_back(&t->gameObject());
    return out;
}

// AssignPaths and Node both number components over this list; a filter applied in just one of them
// would make references name the wrong "#n".
std::vector<const Component*> SavedComponents(const GameObject& go) {
    std::vector<const Component*> out;
    for (const auto& c : go.components())
        if (c->IsBehaviour() && !c->IsDestroyPending()) out.push_back(c.get());
    return out;
}

// AssignPaths must have covered all roots before the first call of Node, because Value resolves
// references only through _paths. The map is keyed by the addresses of live objects, so the trees
// must not change between the two passes.
class Writer {
public:
    explicit Writer(std::string document) : _document(std::move(document)) {}

    // Paths of every object, Transform and component of the trees. A tree deeper than a
    // document may be is refused here, before anything recurses down it.
    void AssignPaths(const std::vector<const GameObject*>& siblings, const std::string& parentPath, int depth) {
        // Roots have depth 1. An object at the last permitted level still causes a call one level
        // deeper for its children, and the test for empty siblings lets that call pass when there
        // are none.
        if (depth > DocumentParser::MaxObjectDepth && !siblings.empty()) {
            Fail("", "objects nested more than " + std::to_string(DocumentParser::MaxObjectDepth) +
                         " deep can't be written: the document would not load");
        }
        // The totals must be complete before the first path is formed, since they decide whether a
        // name needs an index. Siblings Point, Door, Point become Point[0], Door and Point[1].
        std::map<std::string, int> total, seen;
        for (const GameObject* go : siblings) ++total[go->name()];
        for (const GameObject* go : siblings) {
            const int index = seen[go->name()]++;
            const std::string path =
                parentPath + "/" + ReferencePath::FormatPiece(go->name(), index, total[go->name()] > 1);
            _paths[go] = path;
            // Object and Transform share one text; the type of the field holding the reference
            // tells them apart.
            _paths[&go->transform()] = path;
            std::map<std::string, int> typeCount;
            for (const Component* c : SavedComponents(*go)) {
                const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
                if (!type) continue;  // reported when the component is written
                _paths[c] = path + ":" + ReferencePath::FormatComponentKey(type->name, typeCount[type->name]++);
            }
            AssignPaths(LiveChildren(*go), path, depth + 1);
        }
    }

    // Properties equal to DocNode's initial values are left out. `ptr` is the JSON pointer of this
    // node, "" for a lone root, and serves only error messages.
    json Node(const GameObject& go, const std::string& ptr) {
        json j = json::object();
        j["name"] = go.name();
        if (go.tag() != "Untagged") j["tag"] = go.tag();
        if (go.layer() != 0) j["layer"] = go.layer();
        if (!go.activeSelf()) j["active"] = false;
        const Transform& t = go.transform();
        json transform = json::object();
        if (t.localPosition() != glm::vec3(0.f)) transform["position"] = Vec(t.localPosition());
        // The comparison is exact, so a rotation a hair away from identity is still written, even
        // if its angles then round to 0.
        if (t.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) transform["rotation"] = Euler(t.localRotation());
        if (t.localScale() != glm::vec3(1.f)) transform["scale"] = Vec(t.localScale());
        if (!transform.empty()) j["transform"] = std::move(transform);

        json components = json::object();
        std::map<std::string, int> typeCount;
        for (const Component* c : SavedComponents(go)) {
            const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
            if (!type) {
                Fail(ptr + "/components", std::string("component of type '") + typeid(*c).name() +
                                              "' is not registered, so it can't be written");
            }
            // This count has to advance exactly as in AssignPaths. Two BoxColliders and a Mission
            // give BoxCollider, BoxCollider#1 and Mission.
            const std::string key = ReferencePath::FormatComponentKey(type->name, typeCount[type->name]++);
            const std::string at = ptr + "/components/" + JsonPointerToken(key);
            json body = json::object();
            if (!c->enabled()) body["enabled"] = false;
            // Address takes a non-const component. Value receives the result as const void*, so
            // the component is only read.
            auto* self = const_cast<Component*>(c);
            for (const ComponentField& field : type->Fields()) {
                body[field.desc.name] =
                    Value(*field.desc.type, field.Address(self), at + "/" + JsonPointerToken(field.desc.name));
            }
            // A body without entries is kept, because the key alone records that the component
            // exists.
            components[key] = std::move(body);
        }
        if (!components.empty()) j["components"] = std::move(components);

        const auto children = LiveChildren(go);
        if (!children.empty()) {
            json list = json::array();
            for (std::size_t i = 0; i < children.size(); ++i) {
                list.push_back(Node(*children[i], ptr + "/children/" + std::to_string(i)));
            }
            j["children"] = std::move(list);
        }
        return j;
    }

private:
    // Being [[noreturn]], it lets callers use a pointer or iterator right after the failed check
    // without an else branch.
    [[noreturn]] void Fail(const std::string& pointer, std::string message) const {
        throw WriteFailure{LoadError{_document, pointer, std::move(message)}};
    }

    // `address` must point at a value of the C++ type that `type.kind` stands for, as the casts
    // check nothing. Lists and records recurse, extending `ptr` at each level so that an error
    // names the exact element.
    json Value(const TypeDesc& type, const void* address, const std::string& ptr) {
        switch (type.kind) {
            case FieldKind::Bool:
                return *static_cast<const bool*>(address);
            case FieldKind::Int:
                return *static_cast<const int*>(address);
            case FieldKind::Float:
                return Tidy(*static_cast<const float*>(address));
            case FieldKind::String:
                return *static_cast<const std::string*>(address);
            case FieldKind::Enum: {
                const int value = type.enumGet(address);
                // The first member with a matching value wins when several names share it; a value
                // without a name is written as a number.
                for (const auto& [name, v] : type.enumMembers)
                    if (v == value) return name;
                return value;
            }
            case FieldKind::Vec3:
                return Vec(*static_cast<const glm::vec3*>(address));
            case FieldKind::Quat:
                return Euler(*static_cast<const glm::quat*>(address));
            case FieldKind::Color: {
                const Color& c = *static_cast<const Color*>(address);
                return json::array({Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)});
            }
            case FieldKind::Ref: {
                const Object* target = type.refGet(address);
                if (!target) return nullptr;
                auto it = _paths.find(target);
                // Objects awaiting destruction got no path either, so a reference to one ends here
                // too.
                if (it == _paths.end()) Fail(ptr, "reference to an object outside the trees being written");
                return it->second;
            }
            case FieldKind::List: {
                json list = json::array();
                auto* mutableAddress = const_cast<void*>(address);
                const std::size_t n = type.listSize(address);
                for (std::size_t i = 0; i < n; ++i) {
                    list.push_back(Value(*type.element, type.listAt(mutableAddress, i), ptr + "/" + std::to_string(i)));
                }
                return list;
            }
            case FieldKind::Record: {
                json record = json::object();
                auto* mutableAddress = const_cast<void*>(address);
                for (const FieldDesc& field : type.fields) {
                    record[field.name] =
                        Value(*field.type, field.address(mutableAddress), ptr + "/" + JsonPointerToken(field.name));
                }
                return record;
            }
        }
        return nullptr;
    }

    std::string _document;
    std::unordered_map<const Object*, std::string> _paths;
};

}  // namespace

// The roots must not be null. `scene` matters only for a single root: any other count, zero
// included, yields the "objects" form.
LoadResult<std::string> DocumentWriter::Write(const std::vector<const GameObject*>& roots, bool scene) {
    Writer writer(roots.size() == 1 ? roots.front()->name() : "scene");
    try {
        writer.AssignPaths(roots, "", 1);
        json doc;
        if (scene || roots.size() != 1) {
            json objects = json::array();
            for (std::size_t i = 0; i < roots.size(); ++i) {
                objects.push_back(writer.Node(*roots[i], "/objects/" + std::to_string(i)));
            }
            doc = json::object();
            doc["objects"] = std::move(objects);
        } else {
            doc = writer.Node(*roots.front(), "");
        }
        // The replace handler puts U+FFFD in place of invalid UTF-8. The default handler would
        // throw an exception that the catch below doesn't cover.
        return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    } catch (WriteFailure& failure) {
        return std::move(failure.error);
    }
}

}  // namespace engine
