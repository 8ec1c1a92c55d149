#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"

// A fresh in-memory store, a freshly loaded (empty) save record and a seeded generator for
// every test, so no test sees another's progress.
class SaveModelsTest : public ::testing::Test {
protected:
    void SetUp() override { zorv::test::FreshSave(20240601); }

    static std::uint64_t Writes() { return engine::SettingsStore::Current().WriteCount(); }

    // How many times the store was written while `action` ran.
    template <typename F>
    static std::uint64_t WritesDuring(F&& action) {
        const std::uint64_t before = Writes();
        std::forward<F>(action)();
        return Writes() - before;
    }
};
