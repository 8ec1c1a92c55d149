/*
 * Turns a DocumentTree into live GameObjects in two passes. Make creates the objects with their
 * transforms and components, then Fill writes the field values and references into them. The
 * passes share _made, which maps each DocNode to what was made from it; a reference may point at
 * any node, even under a later root, so every root goes through Make before the first goes through
 * Fill. A reference its field refuses is thrown as BuildFailure, and Build destroys what was made
 * and returns the error.
 */
#include "engine/scene/DocumentBuilder.h"

#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// What one node became. Since the components line up with the node's own list, DocRef::component
// can index them directly.
struct Made {
    GameObject* object = nullptr;
    std::vector<Component*> components;  // in the order of DocNode::components
};

// Carries the error up through the recursion of Fill and Apply; Build catches it, so it does not
// reach the caller.
struct BuildFailure {
    LoadError error;
};

class Builder {
public:
    GameObject& Make(const DocNode& node, Transform* parent) {
        GameObject& go = GameObject::Create(node.name);
        // Recorded before anything else is done to the object, so a failure in a later step still
        // finds it for the rollback.
        created.emplace_back(&go);
        go.SetTag(node.tag);
        go.SetLayer(node.layer);
        Transform& t = go.transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        // With false the local values set just above are kept as the placement under the parent.
        if (parent) t.SetParent(parent, false);
        if (!node.active) go.SetActive(false);
        Made& made = _made[&node];  // element references survive rehashing
        made.object = &go;
        made.components.reserve(node.components.size());
        for (const DocComponent& c : node.components) {
            Component* component = c.type->add(go);
            component->SetEnabled(c.enabled);
            made.components.push_back(component);
        }
        for (const auto& child : node.children) Make(*child, &t);
        return go;
    }

    // Walks the tree as Make did and writes only the fields the document names; the others keep
    // what the component was created with.
    void Fill(const DocNode& node) {
        const Made& made = _made.at(&node);
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            Component* component = made.components[i];
            for (const auto& [field, value] : node.components[i].fields) {
                Apply(value, *field->desc.type, field->Address(component));
            }
        }
        for (const auto& child : node.children) Fill(*child);
    }

private:
    template <typename T>
    static void Assign(const TypeDesc& type, void* address, const T& value) {
        // The value passes through an untyped pointer, so each case in Apply has to hand over the
        // DocValue member whose type matches the field's kind.
        type.assign(address, &value);
    }

    void Apply(const DocValue& value, const TypeDesc& type, void* address) {
        switch (type.kind) {
            case FieldKind::Bool:
                Assign(type, address, value.b);
                break;
            case FieldKind::Int:
                Assign(type, address, value.i);
                break;
            case FieldKind::Float:
                Assign(type, address, value.f);
                break;
            case FieldKind::String:
                Assign(type, address, value.s);
                break;
            case FieldKind::Enum:
                // The document holds the member as an int, while the field has its own enum type,
                // so enumSet does the writing.
                type.enumSet(address, value.i);
                break;
            case FieldKind::Vec3:
                Assign(type, address, value.v);
                break;
            case FieldKind::Quat:
                Assign(type, address, value.q);
                break;
            case FieldKind::Color:
                Assign(type, address, value.c);
                break;
            case FieldKind::Ref:
                ApplyRef(*value.ref, type, address);
                break;
            case FieldKind::List:
                // Resized first, so that the element addresses asked for below belong to the list
                // at its final length.
                type.listResize(address, value.items.size());
                for (std::size_t i = 0; i < value.items.size(); ++i) {
                    Apply(value.items[i], *type.element, type.listAt(address, i));
                }
                break;
            case FieldKind::Record:
                for (const auto& [field, fieldValue] : value.fields) {
                    Apply(fieldValue, *field->type, field->address(address));
                }
                break;
        }
    }

    // refSet answers whether the field accepted the target; a refusal ends in Fail, with the place
    // where the reference was written.
    void ApplyRef(const DocRef& ref, const TypeDesc& type, void* address) {
        if (ref.kind == DocRef::Kind::Null) {
            type.refSet(address, nullptr);
            return;
        }
        const Made& target = _made.at(ref.node);
        switch (ref.kind) {
            case DocRef::Kind::Object:
                if (type.refSet(address, target.object)) return;
                break;
            case DocRef::Kind::Transform:
                if (type.refSet(address, &target.object->transform())) return;
                break;
            case DocRef::Kind::Component:
                if (type.refSet(address, target.components[ref.component])) return;
                Fail(ref,
                     "it names a " + ref.node->components[ref.component].type->name + ", which this field can't hold");
            case DocRef::Kind::FirstFitting:
                // Components are tried in the object's order, and the first one the field accepts
                // wins.
                for (const auto& c : target.object->components()) {
                    if (type.refSet(address, c.get())) return;
                }
                Fail(ref, "no component on that object fits this field");
            case DocRef::Kind::Null:
                return;
        }
        Fail(ref, "this field can't hold what the path names");
    }

    [[noreturn]] static void Fail(const DocRef& ref, const std::string& why) {
        throw BuildFailure{LoadError{ref.document, ref.pointer, "reference '" + ref.text + "': " + why}};
    }

public:
    std::vector<Ref<GameObject>> created;

private:
    std::unordered_map<const DocNode*, Made> _made;
};

}  // namespace

LoadResult<std::vector<GameObject*>> DocumentBuilder::Build(const DocumentTree& tree, Transform* parent) {
    // Declared first so that it ends last: on failure the rollback is over by then, and on success
    // the result is already filled.
    LifecycleBatch batch;
    Builder builder;
    std::vector<Ref<GameObject>> roots;
    auto rollback = [&builder] {
        // Newest first, so children go before the parents they were created under.
        for (auto it = builder.created.rbegin(); it != builder.created.rend(); ++it)
            if (*it) DestroyImmediate(**it);
    };
    try {
        for (const auto& root : tree.roots) roots.emplace_back(&builder.Make(*root, parent));
        for (const auto& root : tree.roots) builder.Fill(*root);
    } catch (BuildFailure& failure) {
        rollback();
        return std::move(failure.error);
    } catch (...) {
        // Any other exception gets the same cleanup, then travels on to the caller unchanged.
        rollback();
        throw;
    }
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (auto& r : roots) out.push_back(r.Get());
    return out;
}

}  // namespace engine
