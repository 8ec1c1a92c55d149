/*
 * Drives coroutines on a component frame by frame and checks when they run, wait, stop and fail.
 * Runner's routines append a word to log as they pass each step, so a test reads the order of
 * execution from that vector. A test hands a routine to StartRoutine, lets time pass with Tick or
 * RunFrames, then compares log or the engine's count of running routines. The fixture gives each
 * test a new engine and a new runner.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    engine::Routine WaitScaled(float s) {
        log.push_back("start");
        co_await engine::WaitForSeconds(s);
        log.push_back("scaled");
    }
    engine::Routine WaitReal(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    engine::Routine WaitFlag() {
        // The lambda captures this and is called after WaitFlag has suspended, so the Runner must
        // outlive the wait.
        co_await engine::WaitUntil([this] { return flag; });
        log.push_back("flag");
    }
    engine::Routine Loop() {
        // Never ends by itself, so a test has to stop it, disable it or destroy its object. The
        // tick is logged before the wait, so one entry appears as soon as the routine starts.
        for (;;) {
            log.push_back("tick");
            co_await engine::NextFrame();
        }
    }
    engine::Routine Inner() {
        log.push_back("inner:start");
        co_await engine::WaitForSeconds(0.1f);
        log.push_back("inner:end");
    }
    engine::Routine Outer() {
        log.push_back("outer:start");
        co_await Inner();
        log.push_back("outer:end");
    }
    engine::Routine StopsItself() {
        log.push_back("before");
        // The routine is still executing when it stops itself, so its frame has to stay usable up
        // to the co_await below. After that it must not be resumed, which keeps "after" out of the
        // log.
        StopAllRoutines();
        co_await engine::NextFrame();
        log.push_back("after");
    }
    engine::Routine Throws() {
        // Waits a frame first, so that the throw happens while the engine resumes the routine and
        // not inside StartRoutine.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    engine::Engine engine;
    // Declared after engine because members are initialised in order: the object is created while
    // this engine exists.
    Runner* runner = &engine::GameObject::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, StartedRoutineRunsToItsFirstWaitAtOnce) {
    runner->StartRoutine(runner->WaitScaled(1.f));
    EXPECT_EQ(runner->log, std::vector<std::string>{"start"});
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    runner->StartRoutine(runner->WaitScaled(0.5f));
    runner->StartRoutine(runner->WaitReal(0.5f));
    // Set after both routines have started, so the new scale has to act on waits already under
    // way.
    engine::Time::SetTimeScale(0.5f);
    engine.RunFrames(40, 1.f / 60.f);  // 0.667 s real, 0.333 s scaled
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start", "real"}));
    engine.RunFrames(20, 1.f / 60.f);  // scaled reaches 0.5
    EXPECT_EQ(runner->log.back(), "scaled");
}

TEST_F(RoutineTest, ScaledWaitNeverEndsWhileTimeIsStopped) {
    runner->StartRoutine(runner->WaitScaled(0.1f));
    engine::Time::SetTimeScale(0.f);
    engine.RunFrames(100);
    EXPECT_EQ(runner->log.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    // True before the start, so the empty log after StartRoutine shows that the condition is not
    // tested there.
    runner->flag = true;
    runner->StartRoutine(runner->WaitFlag());
    EXPECT_TRUE(runner->log.empty());
    engine.Tick(0.016f);
    EXPECT_EQ(runner->log, std::vector<std::string>{"flag"});
}

TEST_F(RoutineTest, StopByNameByHandleAndAll) {
    runner->StartRoutine("loop", runner->Loop());
    auto h = runner->StartRoutine(runner->Loop());
    EXPECT_EQ(engine.RunningRoutineCount(), 2u);
    runner->StopRoutine("loop");
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);
    runner->StopRoutine(h);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    // Drops the ticks logged by the two starts; anything found later would come from a routine
    // still running.
    runner->log.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, StoppedWhenTheObjectIsDisabledOrDestroyed) {
    runner->StartRoutine(runner->Loop());
    runner->gameObject().SetActive(false);
    runner->log.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(runner->log.empty());
    runner->gameObject().SetActive(true);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u) << "reactivating does not resume old routines";

    runner->StartRoutine(runner->Loop());
    engine::Destroy(runner->gameObject());
    engine.Tick(0.016f);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    runner->gameObject().SetActive(false);
    // A refused start gives a handle that tests false. The body must not run at all, since Loop
    // would log a tick before its first wait.
    EXPECT_FALSE(runner->StartRoutine(runner->Loop()));
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, NestedRoutineResumesItsCaller) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer:start", "inner:start"}));
    // Ten frames of 0.02 s make 0.2 s, twice the 0.1 s that Inner waits, which leaves time for
    // Outer to be resumed as well.
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer:start", "inner:start", "inner:end", "outer:end"}));
}

TEST_F(RoutineTest, RoutineMayStopItselfWhileRunning) {
    runner->StartRoutine(runner->StopsItself());
    engine.RunFrames(3);
    EXPECT_EQ(runner->log, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnErrorLine) {
    // Made before the frames run, so that the line written when the routine throws is captured.
    engine::LogCapture capture;
    runner->StartRoutine(runner->Throws());
    engine.RunFrames(2);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

}  // namespace
