#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Placement of a GameObject: local position, rotation (quaternion) and scale relative to
// its parent. Every GameObject has exactly one, created with it. Euler angles are degrees,
// applied Z, then X, then Y (the usual convention of game editors).
class Transform final : public Component {
public:
    Transform() { Touch(); }
    bool IsBehaviour() const override { return false; }

    // --- local placement ---
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world placement ---
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    // --- hierarchy ---
    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the
    // local values are kept. A parent inside this transform's own subtree is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Direct child by name, or a path "a/b/c" of child names.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Grows whenever this transform or one above it is moved, turned, scaled or re-parented:
    // a world placement read at some stamp is still good while the stamp has not grown.
    std::uint64_t worldStamp() const {
        std::uint64_t s = _stamp;
        for (const Transform* t = _parent; t; t = t->_parent) s = t->_stamp > s ? t->_stamp : s;
        return s;
    }

    // Euler conversion in the engine's convention (degrees, each 0..360 on the way out).
    static glm::quat Euler(const glm::vec3& degrees);
    // The turn that looks along `direction` with `worldUp` above (what LookAt sets); none for a
    // zero direction.
    static std::optional<glm::quat> LookRotation(const glm::vec3& direction, const glm::vec3& worldUp = {0, 1, 0});
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    glm::vec3 LocalPointToWorld(const glm::vec3& p) const;
    // The world scale when every level scales evenly (x = y = z, not 0).
    std::optional<float> UniformWorldScale() const;
    // A world point in the space of `parent`, whose world turn undone is `undoTurn`.
    static glm::vec3 WorldPointToLocal(const Transform& parent, const glm::quat& undoTurn, const glm::vec3& p);
    // Every change takes a stamp above all earlier ones, so the largest stamp on the way to
    // the root tells whether anything on it changed since.
    void Touch();
    void TouchParent();
    // The nearest ancestor that moves, turns or scales what it holds: parents that only group
    // (identity placements, such as a level's containers) change no world value and are
    // stepped over, bit for bit the same.
    const Transform* PlacingParent() const {
        const Transform* p = _parent;
        while (p && p->_identity) p = p->_parent;
        return p;
    }
    std::uint64_t _stamp = 0;
    bool _identity = true;  // local placement is the identity (kept by Touch)
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
