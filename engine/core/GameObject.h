#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// A thing in the scene: a name, a tag, a layer (0-31), an active flag, a Transform and the
// components it owns. Objects are created and owned by the engine; destroy them with
// engine::Destroy, which takes effect at the end of the frame.
class GameObject final : public Object {
public:
    // Creates an object at the scene root, active, with a Transform only.
    static GameObject& Create(std::string name = "GameObject");

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable of the enabled components of every
    // object that becomes active in the hierarchy; deactivating runs OnDisable and ends
    // their routines.
    void SetActive(bool value);

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // Adds a component of a registered type by name; nullptr when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Active objects by name / tag over the whole scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool SurvivesSceneLoad() const { return _dontDestroyOnLoad; }

    // Runs the activation or deactivation hooks when re-parenting changed whether the
    // object is active in the hierarchy.
    void OnHierarchyActiveChanged(bool wasActive);
    // Recomputes the cached active-in-hierarchy flag of this object and its subtree.
    void RefreshActiveInHierarchy();

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject&);
    explicit GameObject(std::string name);
    void Activate();
    void Deactivate();
    Component& Attach(std::unique_ptr<Component> component);
    void DestroyComponentNow(Component& c);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // kept up to date by SetActive and re-parenting
    bool _dontDestroyOnLoad = false;
    bool _awakeQueued = false;     // waiting in the engine's lifecycle batch
    std::uint64_t _serial = 0;     // creation order
    std::size_t _slot = 0;         // place in the engine's object list
    bool _destroyed = false;       // gone; leaves the object list when the teardown batch closes
    bool _childListStale = false;  // its child list still holds destroyed children
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// --- free functions of the object model ---

// Copies an object tree: the serialized fields of every registered component, with
// references into the copied tree redirected to the copy. The copy's name is the
// original's with "(Clone)" appended; it keeps the original's placement, at the root or
// under `parent`.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
template <typename T>
T& Instantiate(const T& originalComponent, Transform* parent = nullptr);

// Destroys the object or component at the end of the frame, or `delay` seconds of game
// time later.
void Destroy(GameObject& object, float delay = 0.f);
void Destroy(Component& component, float delay = 0.f);
void DestroyImmediate(GameObject& object);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// Active objects only, in creation order.
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Visits every live component (creation order) for the Find helpers.
void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);

// --- template definitions ---

// dynamic_cast of a component, remembered per dynamic type: across shared libraries the
// runtime compares type names, which made every Find and GetComponent a string compare.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        static std::unordered_map<const std::type_info*, bool> castable;
        const std::type_info* type = &typeid(*c);
        auto it = castable.find(type);
        if (it == castable.end()) it = castable.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        return it->second ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsDestroyPending()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->IsDestroyPending()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : _transform->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (Transform* child : _transform->children()) {
        for (T* found : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T& Instantiate(const T& originalComponent, Transform* parent) {
    const GameObject& source = originalComponent.gameObject();
    GameObject& copy = Instantiate(source, parent);
    // the same component index on the copy
    const auto& src = source.components();
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i].get() == &originalComponent) return static_cast<T&>(*copy.components()[i]);
    }
    return *copy.GetComponent<T>();
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&found](Component& c) {
        if (auto* t = ComponentCast<T>(&c)) {
            found = t;
            return false;
        }
        return true;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&out](Component& c) {
        if (auto* t = ComponentCast<T>(&c)) out.push_back(t);
        return true;
    });
    return out;
}

template <typename C, typename Base>
ComponentRegistration<C, Base>::ComponentRegistration(const char* name, std::vector<FieldDesc> fields) {
    ComponentType type;
    type.name = name;
    type.type = std::type_index(typeid(C));
    type.add = [](GameObject& go) -> Component* { return &go.AddComponent<C>(); };
    type.self = [](Component* c) -> void* { return static_cast<C*>(c); };
    type.ownFields = std::move(fields);
    type.base = std::type_index(typeid(Base));
    ComponentRegistry::Instance().Register(std::move(type));
}

}  // namespace engine
