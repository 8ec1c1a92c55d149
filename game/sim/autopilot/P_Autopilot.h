#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

class ItemBase;
class P_Controller;

// Plays a level the way a person would, for the simulator: once the hunt has begun it walks the
// navmesh to the nearest free item it can reach safely, then to the delivery target, keeps away
// from the monsters it can see (fleeing when one comes close or hunts it) and from traps. It
// steers only through the character's movement input, one frame at a time, exactly the input a
// player's joystick gives: no teleport and no speed beyond the scene's.
//
// In a prank level it fetches the item and carries it to the finish spot, keeping out of the
// watchers' view cones (it waits out of sight, or, where the box rule is on, lets go of the
// joystick and waits as a box, as a player on a phone would) and away from whoever runs after
// it. On the Valentine map it pushes the box to the table: it walks round behind the box and
// pushes it along the line to the table.
//
// No scene carries it: a host that wants the level played by itself (the simulator's and the
// desktop game's --autopilot, tests, benchmarks) puts one on the player object with AddTo.
class P_Autopilot : public Pellan::MonoBase {
public:
    // Puts an autopilot on the player's object (or finds the one there) and switches it on.
    static P_Autopilot& AddTo(P_Controller& player);

    // Plays while on; off, it leaves the controls alone.
    bool IsOn = true;
    // A monster nearer than this (beyond its own detection reach) is fled from.
    float FleeRadius = 4.5f;
    // How wide a berth paths give monsters, metres.
    float DangerRadius = 7.f;
    // Seconds between two choices of where to go.
    float ThinkSeconds = 0.25f;

    enum class Mode { Idle, ToItem, ToTarget, Flee, Wait, ToClaim, ToFinish, Hide, ToBox, Push };

    // Decides and steers after everything else of the frame has moved.
    void LateUpdate() override;

    // --- state, read by tests and the simulator ---
    Mode CurrentMode() const { return _mode; }
    static const char* ModeName(Mode mode);
    glm::vec3 Goal() const { return _goal; }
    // The last movement input handed to the character (x right, y forward of the camera).
    glm::vec2 LastInput() const { return _input; }

private:
    struct Threat {
        glm::vec3 position;
        // how close is too close for this one
        float reach;
        // it is running after the player right now
        bool hunting;
    };

    bool HuntHasBegun() const;
    bool IsPrank() const;
    bool IsValentine() const;
    // The monsters that hunt now, with the reach each is given.
    std::vector<Threat> Threats() const;
    std::vector<glm::vec3> Traps() const;
    // Marked areas that send the chasers after whoever walks in: centre and half size on the ground.
    struct Area {
        glm::vec3 center;
        glm::vec3 half;
    };
    std::vector<Area> AttackAreas() const;
    void Think(const glm::vec3& me);

    // --- prank levels (P_AutopilotPrank.cpp) ---
    // A watcher's view: the wedge of its sight detector, a little wider and deeper than it is.
    struct Cone {
        glm::vec3 eye;
        glm::vec3 forward;
        float cosHalf;
        float distance;
    };
    std::vector<Cone> Cones() const;
    // Seen from one of the cones at `p` (walls hide).
    bool Seen(const glm::vec3& p, const std::vector<Cone>& cones) const;
    // The first `length` metres of the way planned are in view.
    bool StretchSeen(const glm::vec3& me, const std::vector<Cone>& cones, float length) const;
    // The family members that run after the player now, as threats.
    std::vector<Threat> FamilyThreats() const;
    // Every family member's body, which stands in the way (not hunting).
    std::vector<Threat> FamilyBodies() const;
    void ThinkPrank(const glm::vec3& me);
    // A nearby reachable spot no cone sees and no chaser is near; false when none is found.
    bool ChooseHiding(const glm::vec3& me, const std::vector<Cone>& cones, const std::vector<Threat>& threats);
    // The joystick pressed (moving) or let go (standing), for the box rule.
    void HoldJoystick(bool held);

    // --- the Valentine map (P_AutopilotPrank.cpp) ---
    void ThinkValentine(const glm::vec3& me);
    // Where to run to: the reachable point around that keeps the monsters farthest.
    bool ChooseFlee(const glm::vec3& me, const std::vector<Threat>& threats);
    // A path to `goal` and what it costs with the monsters where they are; false when unreachable.
    bool PlanTo(const glm::vec3& me, const glm::vec3& goal, const std::vector<Threat>& threats,
                std::vector<glm::vec3>& corners, float& cost) const;
    glm::vec3 Steer(const glm::vec3& me);
    void Feed(const glm::vec3& worldDirection);

    Mode _mode = Mode::Idle;
    glm::vec3 _goal{0.f};
    engine::Ref<ItemBase> _item;
    std::vector<glm::vec3> _corners;
    std::size_t _corner = 0;
    float _thinkIn = 0.f;
    float _fleeFor = 0.f;
    glm::vec2 _input{0.f};
    // unsticking: where the player was a moment ago and how long it has not got on
    glm::vec3 _lastSpot{0.f};
    float _spotTimer = 0.f;
    float _nudgeFor = 0.f;
    // the hazards as this frame's thinking found them
    std::vector<glm::vec3> _traps;
    std::vector<Area> _areas;
    float _hazardsIn = 0.f;
    glm::vec3 _nudge{0.f};
    float _nudgeSide = 1.f;
    // the joystick as the autopilot holds it in a prank level
    bool _joystickHeld = false;
    // what the prank level and the Valentine map look at, found once
    engine::Ref<engine::Transform> _box;
    engine::Ref<engine::Transform> _table;
};
