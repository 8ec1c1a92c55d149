#include "game/sim/autopilot/P_Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "game/hud/UI_TimerGame.h"
#include "game/hud/UI_TimerStart.h"
#include "game/opponents/AreaAttack.h"
#include "game/opponents/DadAttackTrigger.h"
#include "game/opponents/MonsterAttackTrigger.h"
#include "game/opponents/Monster_First.h"
#include "game/opponents/Monster_Second.h"
#include "game/opponents/Monster_Six.h"
#include "game/opponents/Monster_Third.h"
#include "game/opponents/Saw.h"
#include "game/opponents/TableValentine.h"
#include "game/opponents/Trap_Bomb.h"
#include "game/opponents/Trap_Death.h"
#include "game/play/ItemBase.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(P_Autopilot, IsOn, FleeRadius, DangerRadius, ThinkSeconds);

namespace {

// A path corner counts as reached this close (the capsule is 0.35 wide each way).
constexpr float kCornerReached = 0.4f;
// Beyond its detection sphere a hunter gets this much more room.
constexpr float kHunterMargin = 1.5f;
// A chaser kills on contact: its reach, and the berth a chaser that chases nobody gets.
constexpr float kChaserReach = 1.5f;
constexpr float kChaserBerth = 2.5f;
// A monster that hunts the player is run from until it is this much farther than its reach.
constexpr float kHuntedExtra = 4.f;
// While waiting, a monster is moved away from this much before it comes within reach.
constexpr float kWaitExtra = 4.f;
// An item this much nearer than a monster's reach is left for later.
constexpr float kItemMargin = 1.f;
// Paths keep this far from an attack area's edge.
constexpr float kAreaMargin = 1.f;
// Keep this far from traps.
constexpr float kTrapRadius = 2.2f;
// How long a flight goes on before the way is chosen again.
constexpr float kFleeSeconds = 0.8f;
// Not getting on: less than this far in kStuckSeconds while steering.
constexpr float kStuckDistance = 0.4f;
constexpr float kStuckSeconds = 1.5f;
constexpr float kNudgeSeconds = 0.6f;
// Seconds between two looks for traps and attack areas (a bomb that went off is gone).
constexpr float kHazardSeconds = 6.f;

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(Flat(a - b));
}

// Distance on the ground plane from p to the segment ab.
float SegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = Flat(b - a);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(Flat(p - a), ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(Flat(p - (a + ab * t)));
}

// Distance on the ground from p to a box given by centre and half size (0 inside).
float BoxDistance(const glm::vec3& p, const glm::vec3& center, const glm::vec3& half) {
    const float dx = std::max(std::fabs(p.x - center.x) - half.x, 0.f);
    const float dz = std::max(std::fabs(p.z - center.z) - half.z, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

bool IsFree(const ItemBase& item) {
    return item.gameObject().activeInHierarchy() && !item.IsCatch() && !item.IsComplete();
}

}  // namespace

P_Autopilot& P_Autopilot::AddTo(P_Controller& player) {
    engine::GameObject& go = player.gameObject();
    P_Autopilot* pilot = go.GetComponent<P_Autopilot>();
    if (!pilot) pilot = &go.AddComponent<P_Autopilot>();
    pilot->IsOn = true;
    return *pilot;
}

const char* P_Autopilot::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Idle:
            return "idle";
        case Mode::ToItem:
            return "to_item";
        case Mode::ToTarget:
            return "to_target";
        case Mode::Flee:
            return "flee";
        case Mode::Wait:
            return "wait";
        case Mode::ToClaim:
            return "to_claim";
        case Mode::ToFinish:
            return "to_finish";
        case Mode::Hide:
            return "hide";
        case Mode::ToBox:
            return "to_box";
        case Mode::Push:
            return "push";
    }
    return "?";
}

bool P_Autopilot::IsPrank() const {
    return LevelPrank::HasInstance() && !Mission::HasInstance();
}

bool P_Autopilot::IsValentine() const {
    return TableValentine::HasInstance() && Mission::HasInstance();
}

bool P_Autopilot::HuntHasBegun() const {
    // a prank level is played from the touch to play on, with nothing to count down to
    if (IsPrank()) return UI_TimerStart::HasInstance() && UI_TimerStart::Instance().IsDone();
    // the level timer runs from the start of the hunt to its end
    if (!UI_TimerGame::HasInstance() || !UI_TimerGame::Instance().IsRunning() || !Mission::HasInstance()) return false;
    return MissionTarget::HasInstance() || IsValentine();
}

std::vector<P_Autopilot::Threat> P_Autopilot::Threats() const {
    std::vector<Threat> out;
    if (!Mission::HasInstance()) return FamilyThreats();
    const engine::Transform* player = P_Controller::Instance().CharacterTransform();
    for (const auto& ref : Mission::Instance().Monsters()) {
        const Monster_Base* m = ref.Get();
        if (!m || !m->gameObject().activeInHierarchy()) continue;
        Threat t{m->transform().position(), 0.f, false};
        if (const auto* h = dynamic_cast<const Monster_First*>(m)) {
            if (!h->IsStartFind()) continue;
            t.reach = h->Radius + kHunterMargin;
            t.hunting = h->Target() == player;
        } else if (const auto* h6 = dynamic_cast<const Monster_Six*>(m)) {
            if (!h6->IsStartFind()) continue;
            t.reach = h6->Radius + kHunterMargin;
            t.hunting = h6->Target() == player;
        } else if (const auto* c = dynamic_cast<const Monster_Second*>(m)) {
            t.hunting = c->Target() == player;
            t.reach = t.hunting ? kChaserReach + FleeRadius : kChaserReach + kChaserBerth;
        } else if (const auto* c3 = dynamic_cast<const Monster_Third*>(m)) {
            t.hunting = c3->Target() == player;
            t.reach = t.hunting ? kChaserReach + FleeRadius : kChaserReach + kChaserBerth;
        } else {
            continue;  // markers and fixed figures do nothing
        }
        out.push_back(t);
    }
    return out;
}

std::vector<glm::vec3> P_Autopilot::Traps() const {
    std::vector<glm::vec3> out;
    for (const auto* t : engine::FindObjectsOfType<Trap_Bomb>()) out.push_back(t->transform().position());
    for (const auto* t : engine::FindObjectsOfType<Trap_Death>()) out.push_back(t->transform().position());
    for (const auto* t : engine::FindObjectsOfType<Saw>()) out.push_back(t->transform().position());
    return out;
}

std::vector<P_Autopilot::Area> P_Autopilot::AttackAreas() const {
    std::vector<Area> out;
    const auto add = [&out](const Pellan::MonoBase& t) {
        const auto* box = t.gameObject().GetComponent<engine::BoxCollider>();
        if (!box) return;
        const glm::vec3 half = glm::abs(box->size * t.transform().lossyScale()) * 0.5f;
        out.push_back({t.transform().TransformPoint(box->center), half});
    };
    // the areas that send the chasers, wake the sleeping hunter or let the father loose
    for (const auto* t : engine::FindObjectsOfType<MonsterAttackTrigger>()) add(*t);
    for (const auto* t : engine::FindObjectsOfType<AreaAttack>()) add(*t);
    for (const auto* t : engine::FindObjectsOfType<DadAttackTrigger>()) add(*t);
    return out;
}

bool P_Autopilot::PlanTo(const glm::vec3& me, const glm::vec3& goal, const std::vector<Threat>& threats,
                         std::vector<glm::vec3>& corners, float& cost) const {
    engine::NavPath path = engine::NavSystem::CalculatePath(me, goal, engine::kNavWalkableAreaMask);
    if (path.status != engine::NavPathStatus::Complete || path.corners.empty()) return false;
    cost = path.Length();
    for (const Threat& t : threats) {
        const float berth = std::max(t.reach, DangerRadius);
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const float d = SegmentDistance(t.position, path.corners[i], path.corners[i + 1]);
            // a way that runs within a monster's reach is no way at all while it stands there
            if (d < t.reach) return false;
            // one that passes near costs more the nearer it passes
            if (d < berth) cost += (berth - d) * (t.hunting ? 20.f : 8.f);
        }
    }
    for (const glm::vec3& trap : _traps) {
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            if (SegmentDistance(trap, path.corners[i], path.corners[i + 1]) < kTrapRadius) return false;
        }
    }
    // an attack area is walked around: its cost grows along every sampled step inside its margin
    for (const Area& area : _areas) {
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const glm::vec3 a = path.corners[i], b = path.corners[i + 1];
            const int steps = std::max(1, static_cast<int>(FlatDistance(a, b) / 0.5f));
            for (int k = 0; k <= steps; ++k) {
                const glm::vec3 p = a + (b - a) * (static_cast<float>(k) / steps);
                if (BoxDistance(p, area.center, area.half) < kAreaMargin) cost += 25.f;
            }
        }
    }
    corners = std::move(path.corners);
    return true;
}

bool P_Autopilot::ChooseFlee(const glm::vec3& me, const std::vector<Threat>& threats) {
    constexpr int kDirections = 16;
    // away from the nearest monster is the way to go; anything towards it is not
    glm::vec3 away(0.f);
    float nearestThreat = std::numeric_limits<float>::infinity();
    for (const Threat& t : threats) {
        const float d = FlatDistance(me, t.position);
        if (d < nearestThreat && d > 1e-3f) {
            nearestThreat = d;
            away = Flat(me - t.position) / d;
        }
    }
    float bestScore = -std::numeric_limits<float>::infinity();
    std::vector<glm::vec3> best;
    glm::vec3 bestGoal{0.f};
    for (float distance : {7.f, 13.f}) {
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const glm::vec3 candidate = me + glm::vec3(std::sin(a), 0.f, std::cos(a)) * distance;
            engine::NavMeshHit hit;
            if (!engine::NavSystem::SamplePosition(candidate, 2.5f, engine::kNavWalkableAreaMask, hit)) continue;
            // a candidate that fell in a wall is a corner to be caught in
            const float cornered = hit.distance > 0.5f ? 2.f : 0.f;
            // What the end itself is worth: keep running the way already chosen rather than
            // turning every moment; never into an attack area.
            float atEnd = _mode == Mode::Flee && FlatDistance(hit.position, _goal) < 4.f ? 2.f : 0.f;
            for (const Area& area : _areas) {
                if (BoxDistance(hit.position, area.center, area.half) < kAreaMargin) atEnd -= 10.f;
            }
            // The most this end can score, known before its path: no monster passed nearer than
            // at the end, the first leg straight away from them, the way no shorter than the
            // straight line (less two metres for where the path starts). Not above the best so far:
            // it cannot be chosen, and its path need not be planned.
            float bound = std::numeric_limits<float>::infinity();
            for (const Threat& t : threats) bound = std::min(bound, FlatDistance(hit.position, t.position));
            bound += 3.f - 0.05f * (FlatDistance(me, hit.position) - 2.f) - cornered + atEnd;
            if (bound <= bestScore) continue;
            engine::NavPath path = engine::NavSystem::CalculatePath(me, hit.position, engine::kNavWalkableAreaMask);
            if (path.status != engine::NavPathStatus::Complete || path.corners.size() < 2) continue;
            // safest: the end far from every monster, and a way there that never runs at one
            float score = std::numeric_limits<float>::infinity();
            for (const Threat& t : threats) {
                float nearest = FlatDistance(hit.position, t.position);
                for (std::size_t k = 0; k + 1 < path.corners.size(); ++k) {
                    nearest =
                        std::min(nearest, SegmentDistance(t.position, path.corners[k], path.corners[k + 1]) * 1.5f);
                }
                score = std::min(score, nearest);
            }
            const glm::vec3 firstLeg = Flat(path.corners[1] - me);
            if (glm::length(firstLeg) > 1e-3f) {
                const float along = glm::dot(glm::normalize(firstLeg), away);
                score += 3.f * along + (along < -0.3f ? -6.f : 0.f);
            }
            bool nearTrap = false;
            for (const glm::vec3& trap : _traps) {
                for (std::size_t k = 0; k + 1 < path.corners.size() && !nearTrap; ++k) {
                    nearTrap = SegmentDistance(trap, path.corners[k], path.corners[k + 1]) < kTrapRadius;
                }
            }
            if (nearTrap) continue;
            // long detours lose against short ones of the same safety
            score += atEnd - (0.05f * path.Length() + cornered);
            if (score > bestScore) {
                bestScore = score;
                bestGoal = hit.position;
                best = std::move(path.corners);
            }
        }
    }
    if (best.empty()) return false;
    _goal = bestGoal;
    _corners = std::move(best);
    _corner = 0;
    return true;
}

void P_Autopilot::Think(const glm::vec3& me) {
    Mission& mission = Mission::Instance();
    const std::vector<Threat> threats = Threats();
    // hazards stay where the level put them; a look around now and then is enough
    if (_hazardsIn <= 0.f) {
        _traps = Traps();
        _areas = AttackAreas();
        _hazardsIn = kHazardSeconds;
    }

    // Run first, collect later. With nothing to do, monsters get a wider berth still.
    const float idleExtra = _mode == Mode::Wait ? kWaitExtra : 0.f;
    bool flee = false;
    for (const Threat& t : threats) {
        const float d = FlatDistance(me, t.position);
        if (d < t.reach + idleExtra || (t.hunting && d < t.reach + kHuntedExtra)) flee = true;
    }
    if (flee || _fleeFor > 0.f) {
        if (flee) _fleeFor = kFleeSeconds;
        if (ChooseFlee(me, threats)) {
            _mode = Mode::Flee;
            _item.Reset();
            return;
        }
    }

    const P_Catch* carrier = P_Controller::Instance().CharacterCatchItem.Get();
    const MissionTarget& target = MissionTarget::Instance();
    int carried = 0;
    std::size_t capacity = 0;
    if (carrier) {
        for (const auto& item : carrier->ItemCatchList()) carried += item ? 1 : 0;
        capacity = carrier->PointList.size();
    }
    const int needed = std::max(0, mission.GetLevelConfig().MaxItem - target.IndexItem());
    const std::vector<glm::vec3>& traps = _traps;
    const std::vector<Area>& areas = _areas;

    std::vector<ItemBase*> free;
    for (const auto& ref : mission.SpawnedItems()) {
        ItemBase* item = ref.Get();
        if (!item || !IsFree(*item)) continue;
        const glm::vec3 p = item->transform().position();
        const bool nearTrap = std::any_of(traps.begin(), traps.end(),
                                          [&](const glm::vec3& t) { return FlatDistance(p, t) < kTrapRadius; });
        const bool inArea = std::any_of(areas.begin(), areas.end(),
                                        [&](const Area& a) { return BoxDistance(p, a.center, a.half) < kAreaMargin; });
        // one a monster stands by is fetched once it has gone
        const bool watched = std::any_of(threats.begin(), threats.end(), [&](const Threat& t) {
            return FlatDistance(p, t.position) < t.reach + kItemMargin;
        });
        if (!nearTrap && !inArea && !watched) free.push_back(item);
    }

    std::vector<glm::vec3> corners;
    float targetCost = 0.f;
    const bool deliver =
        carried > 0 && (static_cast<std::size_t>(carried) >= capacity || carried >= needed || free.empty());
    if (!deliver) {
        float bestCost = std::numeric_limits<float>::infinity();
        ItemBase* bestItem = nullptr;
        std::vector<glm::vec3> bestCorners;
        for (ItemBase* item : free) {
            float cost = 0.f;
            if (!PlanTo(me, item->transform().position(), threats, corners, cost)) continue;
            if (cost < bestCost) {
                bestCost = cost;
                bestItem = item;
                bestCorners = corners;
            }
        }
        // with a load on the back, a far item is not worth more than handing the load over first
        bool better = bestItem != nullptr;
        if (better && carried > 0 && PlanTo(me, target.transform().position(), threats, corners, targetCost)) {
            better = bestCost < 1.5f * targetCost;
        }
        if (better) {
            _mode = Mode::ToItem;
            _item = bestItem;
            _goal = bestItem->transform().position();
            _corners = std::move(bestCorners);
            _corner = 0;
            return;
        }
    }
    if (carried > 0 && PlanTo(me, target.transform().position(), threats, corners, targetCost)) {
        _mode = Mode::ToTarget;
        _item.Reset();
        _goal = target.transform().position();
        _corners = std::move(corners);
        _corner = 0;
        return;
    }
    // Nothing to fetch right now (the bots hold the rest, or monsters stand by what is left):
    // stay put, out of the way; running comes first all the same.
    _mode = Mode::Wait;
    _item.Reset();
    _goal = me;
    _corners.clear();
}

glm::vec3 P_Autopilot::Steer(const glm::vec3& me) {
    while (_corner < _corners.size() && FlatDistance(me, _corners[_corner]) < kCornerReached) ++_corner;
    glm::vec3 dir{0.f};
    if (_corner < _corners.size()) {
        dir = Flat(_corners[_corner] - me);
    } else if (_mode == Mode::ToItem || _mode == Mode::ToTarget || _mode == Mode::ToClaim || _mode == Mode::ToFinish ||
               _mode == Mode::ToBox || _mode == Mode::Push) {
        // the last stretch onto the item or against the table, off the mesh's edge
        dir = Flat(_goal - me);
    }
    const float len = glm::length(dir);
    if (len < 1e-3f) return glm::vec3(0.f);
    dir /= len;
    // a step aside from traps close by, and back out of an attack area's margin
    for (const glm::vec3& trap : _traps) {
        const glm::vec3 away = Flat(me - trap);
        const float d = glm::length(away);
        if (d < kTrapRadius && d > 1e-3f) dir += away / d * (kTrapRadius - d) * 3.f;
    }
    for (const Area& area : _areas) {
        const float d = BoxDistance(me, area.center, area.half);
        if (d < kAreaMargin * 0.5f) {
            const glm::vec3 away = Flat(me - area.center);
            if (glm::length(away) > 1e-3f) dir += glm::normalize(away) * 2.f;
        }
    }
    const float l = glm::length(dir);
    return l > 1e-3f ? dir / l : glm::vec3(0.f);
}

void P_Autopilot::Feed(const glm::vec3& worldDirection) {
    engine::ThirdPersonCharacter* character = P_Controller::Instance().Character.Get();
    if (!character) return;
    // The joystick reads zero while the character is held.
    if (character->isStop) {
        _input = glm::vec2(0.f);
        character->SetMovementInput(_input);
        return;
    }
    // The input is relative to the camera the character walks by, as a joystick's is.
    glm::vec3 forward(0.f, 0.f, 1.f);
    glm::vec3 right(1.f, 0.f, 0.f);
    if (const engine::Transform* cam = character->cameraTransform.Get()) {
        glm::vec3 f = Flat(cam->forward());
        if (glm::length(f) > 1e-4f) {
            forward = glm::normalize(f);
            right = glm::vec3(forward.z, 0.f, -forward.x);
        }
    }
    _input = glm::vec2(glm::dot(worldDirection, right), glm::dot(worldDirection, forward));
    character->SetMovementInput(_input);
}

void P_Autopilot::LateUpdate() {
    if (!IsOn) return;
    if (!P_Controller::HasInstance() || P_Controller::Instance().IsDeath || !HuntHasBegun()) {
        _mode = Mode::Idle;
        if (P_Controller::HasInstance()) Feed(glm::vec3(0.f));
        return;
    }
    const glm::vec3 me = P_Controller::Instance().CharacterPosition();
    const float dt = engine::Time::deltaTime();
    _fleeFor = std::max(0.f, _fleeFor - dt);
    _hazardsIn -= dt;
    _thinkIn -= dt;
    // the item went to someone else: choose again now
    if (_mode == Mode::ToItem && (!_item || !IsFree(*_item))) _thinkIn = 0.f;
    if (_thinkIn <= 0.f) {
        _thinkIn = ThinkSeconds;
        if (IsPrank()) {
            ThinkPrank(me);
        } else if (IsValentine()) {
            ThinkValentine(me);
        } else {
            Think(me);
        }
    }

    glm::vec3 dir = Steer(me);
    // Not getting on (a bot or a corner in the way): a short step aside, then the path again.
    _spotTimer += dt;
    if (_spotTimer >= kStuckSeconds) {
        const bool stuck = glm::length(dir) > 0.f && FlatDistance(me, _lastSpot) < kStuckDistance;
        _lastSpot = me;
        _spotTimer = 0.f;
        if (stuck) {
            // sideways and a little back, to the other side each time
            _nudgeSide = -_nudgeSide;
            _nudge = glm::normalize(glm::vec3(dir.z, 0.f, -dir.x) * _nudgeSide - dir * 0.3f);
            _nudgeFor = kNudgeSeconds;
            _thinkIn = 0.f;
        }
    }
    if (_nudgeFor > 0.f) {
        _nudgeFor -= dt;
        dir = _nudge;
    }
    if (_mode == Mode::Hide || _mode == Mode::Wait) dir = glm::vec3(0.f);
    if (IsPrank()) HoldJoystick(glm::length(dir) > 0.f);
    Feed(dir);
}
