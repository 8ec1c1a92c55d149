/*
 * Hands its own object to the engine's DontDestroyOnLoad when it awakes.
 */
#include "game/foundation/KeepAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

REGISTER_COMPONENT(KeepAcrossScenes);

void KeepAcrossScenes::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
