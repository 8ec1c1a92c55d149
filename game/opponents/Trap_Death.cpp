/*
 * Kills a player who enters the trigger, then shows the explosion at the trap's own position.
 */
#include "game/opponents/Trap_Death.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/opponents/MonsterPrey.h"
#include "game/opponents/TrapEffects.h"

REGISTER_COMPONENT(Trap_Death);

void Trap_Death::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    MonsterPrey::KillPlayer();
    // Runs even when the player refused the kill, since KillPlayer returns no outcome.
    TrapEffects::Explode(transform().position());
}
