/*
 * Passes the player's entry into the trigger on to the mission as AllMonsterAttack; other
 * colliders are ignored.
 */
#include "game/opponents/AreaAttack.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/play/Mission.h"

REGISTER_COMPONENT(AreaAttack);

void AreaAttack::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) Mission::Instance().AllMonsterAttack();
}
