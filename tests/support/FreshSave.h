#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"

namespace zorv::test {

// A fresh in-memory settings store with an empty save record loaded from it, and the random
// generator seeded: where a test of the game starts, so that no test sees another's progress.
// Test programs that include it link game_save.
inline void FreshSave(std::uint64_t seed) {
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    ZorvSave::LoadZorvConfig();
    engine::Random::InitState(seed);
}

}  // namespace zorv::test
