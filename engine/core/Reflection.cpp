/*
 * Keeps the list of component types and works out each type's full field list. Types are appended
 * by Register and found by linear search on name or type, and Fields asks the registry for the
 * base type so that inherited fields can be put first.
 */
#include "engine/core/Reflection.h"

#include <stdexcept>

namespace engine {

const std::vector<ComponentField>& ComponentType::Fields() const {
    if (_resolved) return _allFields;
    _allFields.clear();
    if (base != std::type_index(typeid(void))) {
        // The lookup waits until first use, so a base may register after its derived type.
        const ComponentType* baseType = ComponentRegistry::Instance().Find(base);
        if (!baseType) throw std::logic_error("component " + name + ": its base type is not registered");
        _allFields = baseType->Fields();
    }
    // Inherited entries keep the base's own self conversion; only ownFields are paired with this
    // type's.
    for (const FieldDesc& f : ownFields) _allFields.push_back(ComponentField{f, self});
    _resolved = true;
    return _allFields;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(ComponentType type) {
    for (const auto& t : _types) {
        if (t->name == type.name) throw std::logic_error("component type registered twice: " + type.name);
    }
    _types.push_back(std::make_unique<ComponentType>(std::move(type)));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    for (const auto& t : _types)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& t : _types)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : _types) out.push_back(t.get());
    return out;
}

}  // namespace engine
