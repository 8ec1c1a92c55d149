/*
 * Runs the delayed-callback routines of RoutineUtils on a host component and counts their calls
 * while the engine is stepped in frames of 0.1 s. A routine waits in scaled game time, calls back
 * once with or without an index, and then ends. It belongs to the host it was started on, so
 * deactivating that object ends it early.
 */
#include "game/foundation/RoutineUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using Pellan::RoutineUtils;

struct Host : engine::Component {};

class RoutineUtilsTest : public ::testing::Test {
protected:
    RoutineUtilsTest() : host(engine::GameObject::Create("host").AddComponent<Host>()) {
        engine.SetRethrowExceptions(true);
    }

    engine::Engine engine;
    Host& host;
};

TEST_F(RoutineUtilsTest, RunCallsBackOnceAfterTheGameTimeWait) {
    int calls = 0;
    host.StartRoutine(RoutineUtils::Run(0.5f, [&] { ++calls; }));
    // Four frames reach 0.4 s, short of the 0.5 s wait; the fifth completes it.
    engine.RunFrames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    engine.RunFrames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineUtilsTest, RunWithIndexPassesTheIndex) {
    std::vector<int> got;
    host.StartRoutine(RoutineUtils::Run(0.2f, 7, [&](int i) { got.push_back(i); }));
    host.StartRoutine(RoutineUtils::Run(0.1f, 3, [&](int i) { got.push_back(i); }));
    engine.RunFrames(3, 0.1f);
    // The order follows the waits, 0.1 s before 0.2 s, and not the order of starting.
    EXPECT_EQ(got, (std::vector<int>{3, 7}));
}

TEST_F(RoutineUtilsTest, NullCallbackWaitsAndEnds) {
    host.StartRoutine(RoutineUtils::Run(0.2f, nullptr));
    host.StartRoutine(RoutineUtils::Run(0.2f, 1, nullptr));
    EXPECT_EQ(engine.RunningRoutineCount(), 2u);
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineUtilsTest, WaitsInScaledTimeAndEndsWithItsObject) {
    int calls = 0;
    engine::Time::SetTimeScale(0.f);
    host.StartRoutine(RoutineUtils::Run(0.1f, [&] { ++calls; }));
    engine.RunFrames(20, 0.1f);
    EXPECT_EQ(calls, 0);
    // The clock runs again before the object is switched off, so the missing call below comes from
    // the lost routine and not from stopped time.
    engine::Time::SetTimeScale(1.f);

    host.gameObject().SetActive(false);
    engine.RunFrames(5, 0.1f);
    host.gameObject().SetActive(true);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
