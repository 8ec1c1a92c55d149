#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"

// Field reflection: every component type registers its serialized fields once. The
// descriptions drive copying (Instantiate), scene documents (read/write JSON) and the
// remapping of references inside copied trees. Nothing here knows about JSON.

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;

// RGBA colour, 0..1 per channel.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    bool operator==(const Color&) const = default;
};

enum class FieldKind { Bool, Int, Float, String, Enum, Vec3, Quat, Color, Ref, List, Record };

enum class RefTarget { GameObject, Transform, Component };

struct FieldDesc;

// Describes one value type that a field can hold.
struct TypeDesc {
    FieldKind kind{};
    std::string name;
    // copies a value of this type from src to dst (both point at the value)
    void (*assign)(void* dst, const void* src) = nullptr;

    // Enum: member names and values, in declared order.
    std::vector<std::pair<std::string, int>> enumMembers;
    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;

    // Ref: what it may point at, and typed access through Object*.
    RefTarget refTarget{};
    Object* (*refGet)(const void*) = nullptr;
    // returns false when the target has the wrong type (the ref is left unset)
    bool (*refSet)(void*, Object*) = nullptr;

    // List: element type and access.
    const TypeDesc* element = nullptr;
    std::size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, std::size_t) = nullptr;
    void* (*listAt)(void*, std::size_t) = nullptr;

    // Record: its fields.
    std::vector<FieldDesc> fields;
};

struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    // address of the field inside its owner (a record or the component's most derived type)
    void* (*address)(void* owner) = nullptr;
};

// --- value type descriptions ------------------------------------------------------------

template <typename T, typename Enable = void>
struct TypeOf;  // specialised per supported type; TypeOf<T>::Get() returns the description

template <typename T>
void AssignValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

#define ZORV_SIMPLE_TYPE(CppType, Kind, Name)     \
    template <>                                   \
    struct TypeOf<CppType> {                      \
        static const TypeDesc* Get() {            \
            static const TypeDesc desc = [] {     \
                TypeDesc d;                       \
                d.kind = FieldKind::Kind;         \
                d.name = Name;                    \
                d.assign = &AssignValue<CppType>; \
                return d;                         \
            }();                                  \
            return &desc;                         \
        }                                         \
    };

ZORV_SIMPLE_TYPE(bool, Bool, "bool")
ZORV_SIMPLE_TYPE(int, Int, "int")
ZORV_SIMPLE_TYPE(float, Float, "float")
ZORV_SIMPLE_TYPE(std::string, String, "string")
ZORV_SIMPLE_TYPE(glm::vec3, Vec3, "vec3")
ZORV_SIMPLE_TYPE(glm::quat, Quat, "quat")
ZORV_SIMPLE_TYPE(Color, Color, "color")
#undef ZORV_SIMPLE_TYPE

// Enumerations declare their members once with ZORV_ENUM(Type, Member, ...) (see below).
template <typename E>
struct EnumMembers;  // specialised: static std::vector<std::pair<std::string,int>> Get()

template <typename E>
struct TypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const TypeDesc* Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.kind = FieldKind::Enum;
            d.assign = &AssignValue<E>;
            d.enumMembers = EnumMembers<E>::Get();
            d.name = typeid(E).name();
            d.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
            d.enumSet = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
            return d;
        }();
        return &desc;
    }
};

template <typename T>
struct TypeOf<Ref<T>> {
    static const TypeDesc* Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.kind = FieldKind::Ref;
            d.assign = &AssignValue<Ref<T>>;
            d.name = "Ref";
            if constexpr (std::is_same_v<T, GameObject>) {
                d.refTarget = RefTarget::GameObject;
            } else if constexpr (std::is_same_v<T, Transform>) {
                d.refTarget = RefTarget::Transform;
            } else {
                d.refTarget = RefTarget::Component;
            }
            d.refGet = [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->Get(); };
            d.refSet = [](void* p, Object* o) -> bool {
                auto* ref = static_cast<Ref<T>*>(p);
                if (!o) {
                    ref->Reset();
                    return true;
                }
                T* typed = dynamic_cast<T*>(o);
                ref->Reset(typed);
                return typed != nullptr;
            };
            return d;
        }();
        return &desc;
    }
};

template <typename T>
struct TypeOf<std::vector<T>> {
    static const TypeDesc* Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.kind = FieldKind::List;
            d.assign = &AssignValue<std::vector<T>>;
            d.element = TypeOf<T>::Get();
            d.name = "list";
            d.listSize = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
            d.listResize = [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
            d.listAt = [](void* p, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
            return d;
        }();
        return &desc;
    }
};

// Plain nested records declare their fields with ZORV_RECORD(Type, field, ...).
template <typename R>
struct RecordFields;  // specialised: static std::vector<FieldDesc> Get()

template <typename R>
struct TypeOf<R, std::enable_if_t<std::is_class_v<R> && sizeof(RecordFields<R>) != 0>> {
    static const TypeDesc* Get() {
        static const TypeDesc desc = [] {
            TypeDesc d;
            d.kind = FieldKind::Record;
            d.assign = &AssignValue<R>;
            d.name = typeid(R).name();
            d.fields = RecordFields<R>::Get();
            return d;
        }();
        return &desc;
    }
};

template <typename Owner, auto Member>
void* FieldAddress(void* owner) {
    return &(static_cast<Owner*>(owner)->*Member);
}

template <typename Owner, typename V, V Owner::*Member>
FieldDesc MakeField(const char* name) {
    return FieldDesc{name, TypeOf<V>::Get(), &FieldAddress<Owner, Member>};
}

// --- component types --------------------------------------------------------------------

// A serialized field of a component, bound to the type that declares it.
struct ComponentField {
    FieldDesc desc;
    void* (*self)(Component*) = nullptr;  // Component* -> the declaring type's object
    void* Address(Component* c) const { return desc.address(self(c)); }
};

// What the engine knows of a component type: how to make one and its serialized fields
// (its base types' fields first).
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<Component*(GameObject&)> add;  // adds a default instance to an object
    void* (*self)(Component*) = nullptr;         // Component* -> most derived object
    std::vector<FieldDesc> ownFields;
    std::type_index base{typeid(void)};  // registered base type whose fields come first, or void

    // every registered base's fields, then the own fields (resolved on first use)
    const std::vector<ComponentField>& Fields() const;
    mutable std::vector<ComponentField> _allFields;
    mutable bool _resolved = false;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    void Register(ComponentType type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<const ComponentType*> All() const;

private:
    std::vector<std::unique_ptr<ComponentType>> _types;
};

// Registers a component type at start-up; used through REGISTER_COMPONENT.
template <typename C, typename Base>
struct ComponentRegistration {
    ComponentRegistration(const char* name, std::vector<FieldDesc> fields);
};

}  // namespace engine

// --- registration macros ----------------------------------------------------------------

#define ZORV_PP_CAT_(a, b) a##b
#define ZORV_PP_CAT(a, b) ZORV_PP_CAT_(a, b)
#define ZORV_PP_NARG(...) ZORV_PP_NARG_(__VA_ARGS__ __VA_OPT__(, ) ZORV_PP_RSEQ())
#define ZORV_PP_NARG_(...) ZORV_PP_ARG_N(__VA_ARGS__)
#define ZORV_PP_ARG_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, \
                      _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40,  \
                      N, ...)                                                                                         \
    N
#define ZORV_PP_RSEQ()                                                                                              \
    40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, \
        12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0

#define ZORV_F_(T, f) ::engine::MakeField<T, decltype(T::f), &T::f>(#f)
#define ZORV_FE_0(T)
#define ZORV_FE_1(T, a) ZORV_F_(T, a)
#define ZORV_FE_2(T, a, ...) ZORV_F_(T, a), ZORV_FE_1(T, __VA_ARGS__)
#define ZORV_FE_3(T, a, ...) ZORV_F_(T, a), ZORV_FE_2(T, __VA_ARGS__)
#define ZORV_FE_4(T, a, ...) ZORV_F_(T, a), ZORV_FE_3(T, __VA_ARGS__)
#define ZORV_FE_5(T, a, ...) ZORV_F_(T, a), ZORV_FE_4(T, __VA_ARGS__)
#define ZORV_FE_6(T, a, ...) ZORV_F_(T, a), ZORV_FE_5(T, __VA_ARGS__)
#define ZORV_FE_7(T, a, ...) ZORV_F_(T, a), ZORV_FE_6(T, __VA_ARGS__)
#define ZORV_FE_8(T, a, ...) ZORV_F_(T, a), ZORV_FE_7(T, __VA_ARGS__)
#define ZORV_FE_9(T, a, ...) ZORV_F_(T, a), ZORV_FE_8(T, __VA_ARGS__)
#define ZORV_FE_10(T, a, ...) ZORV_F_(T, a), ZORV_FE_9(T, __VA_ARGS__)
#define ZORV_FE_11(T, a, ...) ZORV_F_(T, a), ZORV_FE_10(T, __VA_ARGS__)
#define ZORV_FE_12(T, a, ...) ZORV_F_(T, a), ZORV_FE_11(T, __VA_ARGS__)
#define ZORV_FE_13(T, a, ...) ZORV_F_(T, a), ZORV_FE_12(T, __VA_ARGS__)
#define ZORV_FE_14(T, a, ...) ZORV_F_(T, a), ZORV_FE_13(T, __VA_ARGS__)
#define ZORV_FE_15(T, a, ...) ZORV_F_(T, a), ZORV_FE_14(T, __VA_ARGS__)
#define ZORV_FE_16(T, a, ...) ZORV_F_(T, a), ZORV_FE_15(T, __VA_ARGS__)
#define ZORV_FE_17(T, a, ...) ZORV_F_(T, a), ZORV_FE_16(T, __VA_ARGS__)
#define ZORV_FE_18(T, a, ...) ZORV_F_(T, a), ZORV_FE_17(T, __VA_ARGS__)
#define ZORV_FE_19(T, a, ...) ZORV_F_(T, a), ZORV_FE_18(T, __VA_ARGS__)
#define ZORV_FE_20(T, a, ...) ZORV_F_(T, a), ZORV_FE_19(T, __VA_ARGS__)
#define ZORV_FE_21(T, a, ...) ZORV_F_(T, a), ZORV_FE_20(T, __VA_ARGS__)
#define ZORV_FE_22(T, a, ...) ZORV_F_(T, a), ZORV_FE_21(T, __VA_ARGS__)
#define ZORV_FE_23(T, a, ...) ZORV_F_(T, a), ZORV_FE_22(T, __VA_ARGS__)
#define ZORV_FE_24(T, a, ...) ZORV_F_(T, a), ZORV_FE_23(T, __VA_ARGS__)
#define ZORV_FE_25(T, a, ...) ZORV_F_(T, a), ZORV_FE_24(T, __VA_ARGS__)
#define ZORV_FE_26(T, a, ...) ZORV_F_(T, a), ZORV_FE_25(T, __VA_ARGS__)
#define ZORV_FE_27(T, a, ...) ZORV_F_(T, a), ZORV_FE_26(T, __VA_ARGS__)
#define ZORV_FE_28(T, a, ...) ZORV_F_(T, a), ZORV_FE_27(T, __VA_ARGS__)
#define ZORV_FE_29(T, a, ...) ZORV_F_(T, a), ZORV_FE_28(T, __VA_ARGS__)
#define ZORV_FE_30(T, a, ...) ZORV_F_(T, a), ZORV_FE_29(T, __VA_ARGS__)
#define ZORV_FE_31(T, a, ...) ZORV_F_(T, a), ZORV_FE_30(T, __VA_ARGS__)
#define ZORV_FE_32(T, a, ...) ZORV_F_(T, a), ZORV_FE_31(T, __VA_ARGS__)
#define ZORV_FE_33(T, a, ...) ZORV_F_(T, a), ZORV_FE_32(T, __VA_ARGS__)
#define ZORV_FE_34(T, a, ...) ZORV_F_(T, a), ZORV_FE_33(T, __VA_ARGS__)
#define ZORV_FE_35(T, a, ...) ZORV_F_(T, a), ZORV_FE_34(T, __VA_ARGS__)
#define ZORV_FE_36(T, a, ...) ZORV_F_(T, a), ZORV_FE_35(T, __VA_ARGS__)
#define ZORV_FE_37(T, a, ...) ZORV_F_(T, a), ZORV_FE_36(T, __VA_ARGS__)
#define ZORV_FE_38(T, a, ...) ZORV_F_(T, a), ZORV_FE_37(T, __VA_ARGS__)
#define ZORV_FE_39(T, a, ...) ZORV_F_(T, a), ZORV_FE_38(T, __VA_ARGS__)
#define ZORV_FE_40(T, a, ...) ZORV_F_(T, a), ZORV_FE_39(T, __VA_ARGS__)
#define ZORV_FIELDS(T, ...) ZORV_PP_CAT(ZORV_FE_, ZORV_PP_NARG(__VA_ARGS__))(T __VA_OPT__(, ) __VA_ARGS__)

// In one .cpp per component: REGISTER_COMPONENT(Type, field, ...) for a component whose
// base is not a registered type, REGISTER_DERIVED_COMPONENT(Type, Base, field, ...) to
// inherit the serialized fields of a registered base. The registered name is the C++ name
// as written (namespace included).
#define REGISTER_COMPONENT(T, ...)                                                                  \
    static const ::engine::ComponentRegistration<T, void> ZORV_PP_CAT(zorvComponentReg_, __LINE__)( \
        #T, std::vector<::engine::FieldDesc>{ZORV_FIELDS(T __VA_OPT__(, ) __VA_ARGS__)})
#define REGISTER_DERIVED_COMPONENT(T, Base, ...)                                                    \
    static const ::engine::ComponentRegistration<T, Base> ZORV_PP_CAT(zorvComponentReg_, __LINE__)( \
        #T, std::vector<::engine::FieldDesc>{ZORV_FIELDS(T __VA_OPT__(, ) __VA_ARGS__)})

// A plain nested record: ZORV_RECORD(Type, field, ...) at namespace scope of engine's
// reach (global scope, after the record's definition).
#define ZORV_RECORD(T, ...)                                                                                   \
    template <>                                                                                               \
    struct engine::RecordFields<T> {                                                                          \
        static std::vector<::engine::FieldDesc> Get() { return {ZORV_FIELDS(T __VA_OPT__(, ) __VA_ARGS__)}; } \
    }

// An enumeration: ZORV_ENUM(Type, Member, ...) at global scope after its definition.
#define ZORV_ENUM_M_(T, m)           \
    std::pair<std::string, int> {    \
#m, static_cast < int>(T::m) \
    }
#define ZORV_EM_1(T, a) ZORV_ENUM_M_(T, a)
#define ZORV_EM_2(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_1(T, __VA_ARGS__)
#define ZORV_EM_3(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_2(T, __VA_ARGS__)
#define ZORV_EM_4(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_3(T, __VA_ARGS__)
#define ZORV_EM_5(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_4(T, __VA_ARGS__)
#define ZORV_EM_6(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_5(T, __VA_ARGS__)
#define ZORV_EM_7(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_6(T, __VA_ARGS__)
#define ZORV_EM_8(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_7(T, __VA_ARGS__)
#define ZORV_EM_9(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_8(T, __VA_ARGS__)
#define ZORV_EM_10(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_9(T, __VA_ARGS__)
#define ZORV_EM_11(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_10(T, __VA_ARGS__)
#define ZORV_EM_12(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_11(T, __VA_ARGS__)
#define ZORV_EM_13(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_12(T, __VA_ARGS__)
#define ZORV_EM_14(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_13(T, __VA_ARGS__)
#define ZORV_EM_15(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_14(T, __VA_ARGS__)
#define ZORV_EM_16(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_15(T, __VA_ARGS__)
#define ZORV_EM_17(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_16(T, __VA_ARGS__)
#define ZORV_EM_18(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_17(T, __VA_ARGS__)
#define ZORV_EM_19(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_18(T, __VA_ARGS__)
#define ZORV_EM_20(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_19(T, __VA_ARGS__)
#define ZORV_EM_21(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_20(T, __VA_ARGS__)
#define ZORV_EM_22(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_21(T, __VA_ARGS__)
#define ZORV_EM_23(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_22(T, __VA_ARGS__)
#define ZORV_EM_24(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_23(T, __VA_ARGS__)
#define ZORV_EM_25(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_24(T, __VA_ARGS__)
#define ZORV_EM_26(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_25(T, __VA_ARGS__)
#define ZORV_EM_27(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_26(T, __VA_ARGS__)
#define ZORV_EM_28(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_27(T, __VA_ARGS__)
#define ZORV_EM_29(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_28(T, __VA_ARGS__)
#define ZORV_EM_30(T, a, ...) ZORV_ENUM_M_(T, a), ZORV_EM_29(T, __VA_ARGS__)
#define ZORV_ENUM(T, ...)                                                              \
    template <>                                                                        \
    struct engine::EnumMembers<T> {                                                    \
        static std::vector<std::pair<std::string, int>> Get() {                        \
            return {ZORV_PP_CAT(ZORV_EM_, ZORV_PP_NARG(__VA_ARGS__))(T, __VA_ARGS__)}; \
        }                                                                              \
    }

// ComponentRegistration's constructor needs the whole object model; pulling it in here means
// REGISTER_COMPONENT works whatever the registering file included first.
#include "engine/core/GameObject.h"
