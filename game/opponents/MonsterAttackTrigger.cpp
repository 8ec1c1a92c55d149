/*
 * Reports to the Mission whenever a collider tagged as the player enters this trigger; other
 * colliders are ignored.
 */
#include "game/opponents/MonsterAttackTrigger.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/play/Mission.h"

REGISTER_COMPONENT(MonsterAttackTrigger);

void MonsterAttackTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) Mission::Instance().MonsterTriggerAttack();
}
