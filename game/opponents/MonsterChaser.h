#pragma once

#include "engine/core/Routine.h"
#include "game/opponents/MonsterWalker.h"

namespace engine {
class Collider;
}

// A chaser: patrols around the level centre, runs after the player when an attack trigger
// sends it, kills the player on contact and sends the next rebirth back to the level's start.
class MonsterChaser : public MonsterWalker {
public:
    // Contact of the chaser's trigger with the player kills, at any time.
    void OnTriggerEnter(engine::Collider& other) override;

    void Attack() override;
    void ClearAttack() override;

protected:
    // Run after the target, or patrol.
    void Step() override;
    glm::vec3 PatrolPoint() override;
    // Goes to the log when a kill's attack ends; none unless the kind has one.
    virtual const char* AttackLogLine() const { return nullptr; }

private:
    engine::Routine AttackRoutine();
};
