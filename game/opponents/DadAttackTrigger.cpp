/*
 * Turns the player's crossing of a trigger into mission calls: MonsterTriggerAttack on entry and
 * MonsterClearAttack on exit. Colliders without the player tag change nothing.
 */
#include "game/opponents/DadAttackTrigger.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/play/Mission.h"

REGISTER_COMPONENT(DadAttackTrigger);

void DadAttackTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) Mission::Instance().MonsterTriggerAttack();
}

void DadAttackTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) Mission::Instance().MonsterClearAttack();
}
