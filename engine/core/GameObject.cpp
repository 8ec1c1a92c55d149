/*
 * Keeps the active state of objects down the transform tree, runs the lifecycle hooks that follow
 * from it, attaches components, looks objects up and clones trees. A change of state first settles
 * the cached flags of the whole subtree and only then calls hooks, so hooks see the final state.
 * While a lifecycle batch is open, waking is queued on the engine instead. Cloning relies on that:
 * it copies the tree, places it and redirects its references before the batch closes.
 */
#include "engine/core/GameObject.h"

#include <cassert>
#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().NewObject(std::move(name));
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    // Where asserts are compiled out, a bad layer is clamped: 40 becomes 31 and -1 becomes 0.
    _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

// Reads the parent's cached flag instead of walking up to the root, so the parent must be right
// first; the recursion therefore goes top down.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = _transform->parent();
    _activeInHierarchy = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
    for (Transform* child : _transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    // Must be read before the refresh overwrites the cached flag, as the comparison of old and new
    // state decides whether hooks run.
    const bool wasActive = activeInHierarchy();
    _activeSelf = value;
    RefreshActiveInHierarchy();
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    // Switching on an object under an inactive parent changes only its own flag: it was inactive
    // in the hierarchy and still is, so no hook runs.
    if (wasActive == nowActive) return;
    if (nowActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void GameObject::Activate() {
    Engine& engine = Engine::Current();
    if (engine.InBatch()) {
        // Only this object is queued here; the child loop below still runs and lets each active
        // child queue itself.
        engine.QueueAwake(*this);
    } else {
        // Awake may destroy this object or switch it off, so both are tested again before
        // OnEnable. The loop goes by index because a hook may add components and reallocate the
        // vector.
        Ref<GameObject> self(this);
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!self || !activeInHierarchy()) return;
            if (c->IsDestroyPending()) continue;
            if (!c->_awoken) {
                // Set before the call, so a hook that toggles the object and re-enters here cannot
                // run Awake twice. Awake also runs for disabled components; only OnEnable asks for
                // _enabled.
                c->_awoken = true;
                engine.CallHook(*c, "Awake", &Component::Awake);
            }
            if (!self || !activeInHierarchy()) return;
            if (c->_enabled && !c->_enabledCalled && c->IsBehaviour()) {
                c->_enabledCalled = true;
                engine.QueueStart(*c);
                engine.CallHook(*c, "OnEnable", &Component::OnEnable);
            }
        }
    }
    // children that are active themselves become active in the hierarchy with us
    std::vector<Ref<GameObject>> kids;
    // Hooks of one child may destroy, move or switch off its siblings, so the loop walks a copy of
    // the list and tests each entry again.
    for (Transform* t : _transform->children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids) {
        if (k && k->_activeSelf && k->activeInHierarchy()) k->Activate();
    }
}

void GameObject::Deactivate() {
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Pairs OnDisable with an earlier OnEnable, so a component that was never enabled gets
        // neither. _awoken stays set, and a later activation runs OnEnable without a second Awake.
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            engine.CallHook(*c, "OnDisable", &Component::OnDisable);
        }
        engine.StopAllRoutines(*c);
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : _transform->children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids) {
        // A child that is itself switched off was already inactive in the hierarchy, so its
        // subtree has nothing to undo.
        if (k && k->_activeSelf) k->Deactivate();
    }
}

// Takes ownership; the returned reference survives growth of the vector because only the owning
// pointer moves. On an inactive object outside a batch no hook runs, and Awake waits for the first
// Activate.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.RegisterComponent(c);
    if (!c.IsBehaviour()) return c;
    if (engine.InBatch()) {
        engine.QueueAwake(*this);
    } else if (activeInHierarchy()) {
        Ref<Component> alive(&c);
        c._awoken = true;
        engine.CallHook(c, "Awake", &Component::Awake);
        // Awake may have destroyed the component, disabled it, or toggled the object so that
        // Activate already ran OnEnable; each case must skip this block.
        if (alive && c._enabled && !c._enabledCalled && activeInHierarchy()) {
            c._enabledCalled = true;
            engine.QueueStart(c);
            engine.CallHook(c, "OnEnable", &Component::OnEnable);
        }
    }
    return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Instance().Find(std::string(typeName));
    if (!type) return nullptr;
    return type->add(*this);
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& go : Engine::Current().Objects()) {
        // Names need not be unique: the first match in the engine's object list wins, and inactive
        // objects are not found.
        if (!go->IsDestroyPending() && go->name() == name && go->activeInHierarchy()) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Engine::Current().Objects()) {
        if (!go->IsDestroyPending() && go->tag() == tag && go->activeInHierarchy()) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Current().Objects()) {
        if (!go->IsDestroyPending() && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
    }
    return out;
}

// --- copying ---

namespace {

using ObjectMap = std::map<const Object*, Object*>;

// Redirects references inside a copied value, going down through lists and records. A target
// missing from the map is left alone: in a list of three references with two inside the cloned
// tree, those two change and the third still points at the shared outside object. Null stays null
// the same way.
void RemapValue(const TypeDesc& type, void* value, const ObjectMap& map) {
    switch (type.kind) {
        case FieldKind::Ref: {
            Object* target = type.refGet(value);
            auto it = map.find(target);
            if (it != map.end()) type.refSet(value, it->second);
            break;
        }
        case FieldKind::List: {
            const std::size_t n = type.listSize(value);
            for (std::size_t i = 0; i < n; ++i) RemapValue(*type.element, type.listAt(value, i), map);
            break;
        }
        case FieldKind::Record:
            for (const FieldDesc& f : type.fields) RemapValue(*f.type, f.address(value), map);
            break;
        default:
            break;
    }
}

// Copies parents before children and records every original with its copy in the map. The caller
// must hold a lifecycle batch open, or Awake would run inside add, before the fields are assigned.
GameObject& CopyTree(const GameObject& src, Transform* parent, ObjectMap& map,
                     std::vector<std::pair<const Component*, Component*>>& copied) {
    GameObject& dst = GameObject::Create(src.name());
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    map[&src] = &dst;
    map[&src.transform()] = &dst.transform();
    Transform& t = dst.transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    if (parent) t.SetParent(parent, false);
    if (!src.activeSelf()) dst.SetActive(false);
    for (const auto& c : src.components()) {
        if (!c->IsBehaviour() || c->IsDestroyPending()) continue;  // the Transform is already there
        // Looks up the dynamic type, so a derived component is copied as what it is, not as its
        // base.
        const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
        if (!type) {
            throw std::logic_error(std::string("Instantiate: component type '") + typeid(*c).name() +
                                   "' is not registered");
        }
        Component* nc = type->add(dst);
        for (const ComponentField& f : type->Fields()) {
            // References still point at the originals here; they can only be redirected once the
            // whole tree exists, since a field may name an object copied later.
            f.desc.type->assign(f.Address(nc), f.Address(const_cast<Component*>(c.get())));
        }
        nc->SetEnabled(c->enabled());
        map[c.get()] = nc;
        copied.emplace_back(c.get(), nc);
    }
    for (Transform* child : src.transform().children()) {
        // An open teardown batch leaves destroyed children in this list, so they have to be passed
        // over.
        if (child->gameObject().IsDestroyPending()) continue;
        CopyTree(child->gameObject(), &t, map, copied);
    }
    return dst;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    LifecycleBatch batch;
    ObjectMap map;
    std::vector<std::pair<const Component*, Component*>> copied;
    // Copied without a parent and attached afterwards, so cloning an object under itself does not
    // make the copy part of the tree being walked.
    GameObject& root = CopyTree(original, nullptr, map, copied);
    root.SetName(original.name() + "(Clone)");
    if (parent) {
        if (worldPositionStays) {
            // the original's world placement, now under parent
            root.transform().SetPosition(original.transform().position());
            root.transform().SetRotation(original.transform().rotation());
            root.transform().SetParent(parent, true);
        } else {
            root.transform().SetParent(parent, false);
        }
    } else if (original.transform().parent()) {
        // Without a parent the copied local values would be read as world values. An original at
        // local (1,0,0) under an unrotated, unscaled parent at (10,0,0) stands at (11,0,0), and so
        // must the copy.
        root.transform().SetPosition(original.transform().position());
        root.transform().SetRotation(original.transform().rotation());
        root.transform().SetLocalScale(original.transform().lossyScale());
    }
    for (auto& [src, dst] : copied) {
        // Needs no null test: CopyTree throws for an unregistered type before anything reaches
        // this list.
        const ComponentType* type = ComponentRegistry::Instance().Find(std::type_index(typeid(*dst)));
        for (const ComponentField& f : type->Fields()) RemapValue(*f.desc.type, f.Address(dst), map);
    }
    return root;
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // Keeps the batch open past the inner call's own, so Awake sees the position and rotation set
    // below.
    LifecycleBatch batch;
    GameObject& copy = Instantiate(original, parent, false);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    return copy;
}

void Destroy(GameObject& object, float delay) {
    Engine::Current().MarkForDestroy(object, delay);
}
void Destroy(Component& component, float delay) {
    // The Transform cannot go without its object, so destroying it means destroying the whole
    // object.
    if (!component.IsBehaviour()) {
        Destroy(component.gameObject(), delay);
        return;
    }
    Engine::Current().MarkForDestroy(component, delay);
}
void DestroyImmediate(GameObject& object) {
    Engine::Current().DestroyNow(object);
}

void DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, so it concerns the whole tree the object belongs to at the time
    // of the call.
    object.transform().root().gameObject()._dontDestroyOnLoad = true;
}

void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    const auto& list = Engine::Current().ComponentList();
    const std::size_t n = list.size();
    // The count is fixed at the start, so components added by visit are not visited in this pass;
    // the second test guards against the list shrinking meanwhile. Destroyed components can leave
    // null entries until the list is compacted.
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->IsDestroyPending() || c->gameObject().IsDestroyPending()) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (!visit(*c)) return;
    }
}

}  // namespace engine
