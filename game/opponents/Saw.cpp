/*
 * Kills the player through MonsterPrey when a collider tagged Player enters the trigger; other
 * colliders are ignored.
 */
#include "game/opponents/Saw.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/opponents/MonsterPrey.h"

REGISTER_COMPONENT(Saw);

void Saw::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) MonsterPrey::KillPlayer();
}
