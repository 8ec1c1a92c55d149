// The autopilot in the prank levels and on the Valentine map.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SightDetector.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyPath.h"
#include "game/opponents/TableValentine.h"
#include "game/play/Box.h"
#include "game/play/GameManager.h"
#include "game/play/ItemClaim.h"
#include "game/play/LevelPrank.h"
#include "game/play/P_Controller.h"
#include "game/play/P_ThrowHand.h"
#include "game/play/RagdollBase.h"
#include "game/play/ThrowFinish.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

// A cone is taken this much wider (degrees each side) and deeper (metres) than the watcher's.
constexpr float kConeAngleMargin = 12.f;
constexpr float kConeDistanceMargin = 1.5f;
// How far along the way ahead is looked at before walking on.
constexpr float kLookAhead = 3.5f;
// Where the body is, for the eye: the middle of the player's capsule.
constexpr float kBodyHeight = 0.8f;
// A chaser of the family is given this much room beyond its strike.
constexpr float kFamilyMargin = 2.5f;
// The family's bodies stand in the way: ways keep this far from them.
constexpr float kBodyBerth = 1.1f;
// How far behind the box the player stands to push, from the box's middle.
constexpr float kPushStand = 1.25f;
// Off the line behind the box by more than this, the player walks round again.
constexpr float kPushOffLine = 0.7f;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(Flat(a - b));
}

float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = Flat(b - a);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(Flat(p - a), ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(Flat(p - (a + ab * t)));
}

}  // namespace

// --- prank levels ---------------------------------------------------------------------------

std::vector<P_Autopilot::Cone> P_Autopilot::Cones() const {
    std::vector<Cone> out;
    for (const EnemyPath* watcher : engine::FindObjectsOfType<EnemyPath>()) {
        const engine::SightDetector* sight = watcher->Sight.Get();
        if (!sight || !sight->isActiveAndEnabled() || watcher->IsEndGame()) continue;
        const float half = std::min(89.f, sight->fieldOfView * 0.5f + kConeAngleMargin);
        out.push_back({sight->EyePosition(), glm::normalize(Flat(sight->EyeForward()) + glm::vec3(1e-6f, 0.f, 0.f)),
                       std::cos(glm::radians(half)), sight->viewDistance + kConeDistanceMargin});
    }
    return out;
}

bool P_Autopilot::Seen(const glm::vec3& p, const std::vector<Cone>& cones) const {
    const glm::vec3 body = glm::vec3(p.x, p.y + kBodyHeight, p.z);
    for (const Cone& c : cones) {
        const glm::vec3 to = Flat(body - c.eye);
        const float d = glm::length(to);
        if (d > c.distance) continue;
        if (d > 0.5f && glm::dot(to / d, c.forward) < c.cosHalf) continue;
        // a wall between hides the player
        const glm::vec3 ray = body - c.eye;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(c.eye, glm::normalize(ray), hit, glm::length(ray), 1u)) continue;
        return true;
    }
    return false;
}

bool P_Autopilot::StretchSeen(const glm::vec3& me, const std::vector<Cone>& cones, float length) const {
    glm::vec3 from = me;
    float left = length;
    for (std::size_t i = _corner; i < _corners.size() && left > 0.f; ++i) {
        const glm::vec3 to = _corners[i];
        const float leg = FlatDistance(from, to);
        const int steps = std::max(1, static_cast<int>(std::min(leg, left) / 0.5f));
        for (int k = 1; k <= steps; ++k) {
            const float t = std::min(leg, left) * static_cast<float>(k) / static_cast<float>(steps);
            const glm::vec3 p = leg > 1e-4f ? from + (to - from) * (t / leg) : to;
            if (Seen(p, cones)) return true;
        }
        left -= leg;
        from = to;
    }
    return false;
}

std::vector<P_Autopilot::Threat> P_Autopilot::FamilyBodies() const {
    std::vector<Threat> out;
    for (const RagdollBase* member : engine::FindObjectsOfType<RagdollBase>())
        out.push_back({member->transform().position(), kBodyBerth, false});
    return out;
}

std::vector<P_Autopilot::Threat> P_Autopilot::FamilyThreats() const {
    std::vector<Threat> out;
    for (const Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (!e->IsFollow() || e->IsEndGame() || e->IsAttack()) continue;
        out.push_back({e->transform().position(), e->AreaAttack + kFamilyMargin, true});
    }
    for (const EnemyPath* e : engine::FindObjectsOfType<EnemyPath>()) {
        if (!e->IsFollow() || e->IsEndGame() || e->IsAttack()) continue;
        out.push_back({e->transform().position(), e->AreaAttack + kFamilyMargin, true});
    }
    return out;
}

void P_Autopilot::HoldJoystick(bool held) {
    if (held == _joystickHeld || !GameManager::HasInstance()) return;
    engine::Joystick* stick = GameManager::Instance().JoyStick.Get();
    if (!stick) return;
    _joystickHeld = held;
    if (held) {
        engine::PointerEventData finger;
        finger.pointerId = 0;
        stick->OnPointerDown(finger);
    } else {
        stick->Release();
    }
}

bool P_Autopilot::ChooseHiding(const glm::vec3& me, const std::vector<Cone>& cones,
                               const std::vector<Threat>& threats) {
    constexpr int kDirections = 16;
    float best = std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> bestCorners;
    glm::vec3 bestGoal{0.f};
    for (float distance : {2.f, 4.f, 7.f}) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            engine::NavMeshHit hit;
            if (!engine::NavSystem::SamplePosition(me + glm::vec3(std::sin(a), 0.f, std::cos(a)) * distance, 1.5f,
                                                   engine::kNavWalkableAreaMask, hit))
                continue;
            if (Seen(hit.position, cones)) continue;
            bool near = false;
            for (const Threat& t : threats)
                near = near || FlatDistance(hit.position, t.position) < t.reach + (t.hunting ? 2.f : 0.5f);
            if (near) continue;
            engine::NavPath path = engine::NavSystem::CalculatePath(me, hit.position, engine::kNavWalkableAreaMask);
            if (path.status != engine::NavPathStatus::Complete || path.corners.empty()) continue;
            const float cost = path.Length();
            if (cost < best) {
                best = cost;
                bestCorners = std::move(path.corners);
                bestGoal = hit.position;
            }
        }
        if (!bestCorners.empty()) break;
    }
    if (bestCorners.empty()) return false;
    _goal = bestGoal;
    _corners = std::move(bestCorners);
    _corner = 0;
    return true;
}

void P_Autopilot::ThinkPrank(const glm::vec3& me) {
    LevelPrank& prank = LevelPrank::Instance();
    P_Controller& player = P_Controller::Instance();
    const P_ThrowHand* hand = player.ThrowHand.Get();
    const ThrowFinish* finish = prank.ThrowFinish.Get();
    const ItemClaim* item = prank.ItemClaim.Get();
    const bool holding = hand && hand->IsHasItemOnHand();
    // Thrown, or on its way back: nothing to do but wait.
    const bool finished = finish && finish->IsFinish();
    if (finished || (!holding && !(item && item->gameObject().activeInHierarchy()))) {
        _mode = Mode::Wait;
        _corners.clear();
        _goal = me;
        return;
    }

    // Who runs after the player, and everyone's body in the way.
    std::vector<Threat> threats = FamilyThreats();
    const std::vector<Cone> cones = Cones();
    const std::size_t chasers = threats.size();
    for (const Threat& body : FamilyBodies()) {
        bool chasing = false;
        for (std::size_t i = 0; i < chasers; ++i)
            chasing = chasing || FlatDistance(body.position, threats[i].position) < 0.1f;
        if (!chasing) threats.push_back(body);
    }
    // Run first: a chaser of the family close by.
    for (std::size_t i = 0; i < chasers; ++i) {
        if (FlatDistance(me, threats[i].position) < threats[i].reach + 1.5f) {
            if (ChooseFlee(me, threats)) {
                _mode = Mode::Flee;
                return;
            }
            break;
        }
    }

    const glm::vec3 goal = holding ? finish->transform().position() : item->transform().position();
    std::vector<glm::vec3> corners;
    float cost = 0.f;
    if (!PlanTo(me, goal, threats, corners, cost)) {
        _mode = Mode::Wait;
        _corners.clear();
        _goal = me;
        return;
    }
    const Mode go = holding ? Mode::ToFinish : Mode::ToClaim;
    const std::size_t keepCorner = _corner;
    const std::vector<glm::vec3> keepCorners = _corners;
    _corners = corners;
    _corner = 0;
    _goal = goal;
    if (!Seen(me, cones) && !StretchSeen(me, cones, kLookAhead)) {
        _mode = go;
        return;
    }
    // The way ahead is watched. As a box nobody sees the player: stand and wait.
    if (prank.IsBoxActive) {
        _mode = Mode::Hide;
        return;
    }
    // Otherwise wait where nobody looks, out of sight if the player is seen (or about to be) here.
    if (Seen(me, cones) || StretchSeen(me, cones, 1.f)) {
        if (_mode == Mode::Flee && !keepCorners.empty() && keepCorner < keepCorners.size() && !Seen(_goal, cones)) {
            _corners = keepCorners;
            _corner = keepCorner;
            return;
        }
        if (ChooseHiding(me, cones, threats)) {
            _mode = Mode::Flee;
            return;
        }
    }
    _mode = Mode::Wait;
    _corners.clear();
    _goal = me;
}

// --- the Valentine map ----------------------------------------------------------------------

void P_Autopilot::ThinkValentine(const glm::vec3& me) {
    if (!_box) {
        if (const Box* box = engine::FindObjectOfType<Box>()) _box.Reset(&box->transform());
    }
    if (!_table && TableValentine::HasInstance()) _table.Reset(&TableValentine::Instance().transform());
    if (!_box || !_table) {
        _mode = Mode::Wait;
        return;
    }
    if (_hazardsIn <= 0.f) {
        _traps = Traps();
        _areas = AttackAreas();
        _hazardsIn = 6.f;
    }
    const std::vector<Threat> threats = Threats();
    for (const Threat& t : threats) {
        if (FlatDistance(me, t.position) < t.reach + (t.hunting ? 4.f : 0.f) && ChooseFlee(me, threats)) {
            _mode = Mode::Flee;
            return;
        }
    }

    const glm::vec3 box = _box->position();
    const glm::vec3 toTable = Flat(_table->position() - box);
    if (glm::length(toTable) < 1e-3f) return;
    const glm::vec3 along = glm::normalize(toTable);
    const glm::vec3 side(along.z, 0.f, -along.x);
    const glm::vec3 stand = box - along * kPushStand;
    const glm::vec3 fromBox = Flat(me - box);
    const float behind = -glm::dot(fromBox, along);
    const float offLine = std::fabs(glm::dot(fromBox, side));

    // Behind the box on its line to the table: push towards the table through the box's middle.
    if (behind > 0.6f && behind < kPushStand + 1.2f && offLine < kPushOffLine) {
        _mode = Mode::Push;
        _corners = {box + along * 0.5f};
        _corner = 0;
        _goal = box + along;
        return;
    }
    // Round the box to the pushing spot: past its side when the box stands in the way.
    glm::vec3 via = stand;
    if (behind < 0.6f) {
        const float which = glm::dot(fromBox, side) >= 0.f ? 1.f : -1.f;
        via = box + side * (which * 1.6f) - along * 0.9f;
    }
    std::vector<glm::vec3> corners;
    float cost = 0.f;
    engine::NavMeshHit onMesh;
    glm::vec3 aim = via;
    if (engine::NavSystem::SamplePosition(via, 1.5f, engine::kNavWalkableAreaMask, onMesh)) aim = onMesh.position;
    if (!PlanTo(me, aim, threats, corners, cost)) {
        _mode = Mode::Wait;
        _corners.clear();
        return;
    }
    // the navmesh knows nothing of the box: a way that runs through it goes round its side first
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        if (SegmentDistance(box, corners[i], corners[i + 1]) < 0.9f && FlatDistance(corners[i + 1], box) > 1.f) {
            const float which = glm::dot(Flat(corners[i] - box), side) >= 0.f ? 1.f : -1.f;
            corners.insert(corners.begin() + static_cast<std::ptrdiff_t>(i + 1), box + side * (which * 1.6f));
            break;
        }
    }
    _mode = Mode::ToBox;
    _corners = std::move(corners);
    _corner = 0;
    _goal = aim;
}
