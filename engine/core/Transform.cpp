/*
 * Keeps each object's placement relative to its parent and works out world values on demand by
 * walking up the parent chain; no world value is cached here. World setters go the other way: they
 * undo the parent's placement and store the local result. Each change ends in Touch, which takes a
 * new stamp and refreshes the identity flag that lets world reads step over parents that only
 * group. Parent and child pointers mirror each other, so re-parenting updates both sides together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

// Brings an angle into 0 up to but not including 360: 725 gives 5, and -90 stays -90 after fmod,
// then becomes 270.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0.f) w += 360.f;
    // fmod can leave 360 - epsilon rounding to 360
    if (w >= 360.f) w -= 360.f;
    return w;
}

// One counter for all transforms, so stamps taken on different ones can be compared and the newest
// change has the largest.
std::uint64_t gLastStamp = 0;

}  // namespace

// Call it after the fields are written: the identity flag is computed from their current values,
// and a stale flag would make PlacingParent skip a parent that does move its children.
void Transform::Touch() {
    _stamp = ++gLastStamp;
    _identity = _localPosition == glm::vec3(0.f) && _localRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
                _localScale == glm::vec3(1.f);
}

void Transform::TouchParent() {
    Touch();
    TouchComponents();
}

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
    // The rightmost factor acts on a vector first, hence Z, then X, then Y. ToEuler depends on
    // this order.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz
    auto at = [&m](int row, int col) { return m[col][row]; };
    // In Ry * Rx * Rz this element is -sin(x). Rounding can push it slightly past 1, where asin
    // would give NaN, so it is clamped.
    const float sx = std::clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking nearly straight up or down, Y and Z turn about the same axis and can't be told
        // apart. The whole turn goes into Y: (90, 30, 10) comes back as (90, 20, 0), the same
        // rotation.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.f;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Touch();
}
glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = Euler(degrees);
    Touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::LocalPointToWorld(const glm::vec3& p) const {
    // T * R * S applied to a point, parent by parent: no matrices on the hot path
    const glm::vec3 q = _localPosition + _localRotation * (_localScale * p);
    const Transform* parent = PlacingParent();
    return parent ? parent->LocalPointToWorld(q) : q;
}

glm::vec3 Transform::position() const {
    const Transform* parent = PlacingParent();
    // A transform's own turn and scale don't affect where its origin lies, so only the parents are
    // applied.
    return parent ? parent->LocalPointToWorld(_localPosition) : _localPosition;
}

glm::vec3 Transform::WorldPointToLocal(const Transform& parent, const glm::quat& undoTurn, const glm::vec3& p) {
    // Parents that scale evenly place a point by turning, scaling and moving it, which undoes
    // without a matrix inverse: most objects moved every frame sit under such.
    if (const auto s = parent.UniformWorldScale()) return undoTurn * (p - parent.position()) / *s;
    return glm::vec3(parent.worldToLocalMatrix() * glm::vec4(p, 1.f));
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = PlacingParent();
    _localPosition = parent ? WorldPointToLocal(*parent, glm::inverse(parent->rotation()), p) : p;
    Touch();
}

std::optional<float> Transform::UniformWorldScale() const {
    float s = 1.f;
    for (const Transform* t = this; t; t = t->PlacingParent()) {
        const glm::vec3& l = t->_localScale;
        // Zero is refused because WorldPointToLocal divides by the result. Even scales multiply up
        // the chain: 2 under 3 gives 6.
        if (l.x != l.y || l.y != l.z || l.x == 0.f) return std::nullopt;
        s *= l.x;
    }
    return s;
}

// Local rotations are normalized when set, so their product needs no normalizing per level.
glm::quat Transform::rotation() const {
    const Transform* parent = PlacingParent();
    return parent ? parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* parent = PlacingParent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing here
    // keeps the rule that rotation() relies on.
    _localRotation = glm::normalize(parent ? glm::inverse(parent->rotation()) * q : q);
    Touch();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

// Multiplies scales per axis and ignores turns between levels, so under a turned, unevenly scaled
// parent it only approximates the real world scale.
glm::vec3 Transform::lossyScale() const {
    const Transform* parent = PlacingParent();
    return parent ? parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    const Transform* parent = PlacingParent();
    // With no placing parent, local and world values are the same, even if grouping parents exist.
    if (!parent) {
        _localPosition = p;
        _localRotation = glm::normalize(q);
        Touch();
        return;
    }
    // SetPosition then SetRotation, with the parent's turn worked out once.
    const glm::quat undo = glm::inverse(parent->rotation());
    _localPosition = WorldPointToLocal(*parent, undo, p);
    _localRotation = glm::normalize(undo * q);
    Touch();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return LocalPointToWorld(p);
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    // Direction only: position and scale play no part, so the length is kept.
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so its length counts in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat r = Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own axes, which needs no parent.
        SetRotation(r * rotation());
    } else {
        _localRotation = glm::normalize(_localRotation * r);
        Touch();
    }
}

std::optional<glm::quat> Transform::LookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    // Compares the squared length, so directions shorter than about 1e-6 count as zero.
    if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(worldUp, f);
    // When worldUp is parallel to the direction the cross product vanishes. With the default up,
    // +X is then still perpendicular to f: looking along +Y gives right +X and up -Z.
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    const glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::quat_cast(basis);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // A target at this very position gives no direction, and the rotation stays as it is.
    if (const auto q = LookRotation(target - position(), worldUp)) SetRotation(*q);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Takes one name per level and follows the first child that matches, without trying later siblings
// of the same name. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children) {
            if (c->gameObject().name() == piece) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
    // SetAsLastSibling passes the full count and relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->childCount());
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    _parent = nullptr;
    TouchParent();
    gameObject().RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before DetachFromParent, which already refreshes the active state.
    const bool wasActive = gameObject().activeInHierarchy();
    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    if (worldPositionStays) {
        // The world placement has to be read while the old parent is still linked.
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    if (newParent) {
        _parent = newParent;
        newParent->_children.push_back(this);
        TouchParent();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is world scale divided by the parent's: 6 under 2 gives 3. Where the
        // parent's scale is 0 there is nothing to divide by, and the world value is stored.
        const glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.f);
        _localScale =
            glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        // The scale was written directly, after the setters' own Touch, so the stamp and identity
        // flag must be renewed.
        Touch();
    }
    gameObject().RefreshActiveInHierarchy();
    gameObject().OnHierarchyActiveChanged(wasActive);
}

}  // namespace engine
