/*
 * Drives tweens through an engine stepped by hand and checks their values, callbacks and lifetime.
 * Each test makes tweens with the static Tweens calls, shapes them through the returned handle,
 * runs a known number of frames and compares what was written. A tween made between frames
 * advances in the very next frame, while one made inside a frame waits for the following one; the
 * frame counts in the tests depend on this difference.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// Angles compared on the circle: 359.99 is next to 0.
::testing::AssertionResult SameAngle(float a, float b) {
    // Whole turns drop out first, then the shorter arc is taken: 540 and 180 differ by 360, which
    // becomes 0, and 359.9995 against 0 becomes 0.0005.
    float d = std::fmod(std::abs(a - b), 360.f);
    if (d > 180.f) d = 360.f - d;
    if (d < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b << " degrees";
}

class TweensTest : public ::testing::Test {
protected:
    // In the tests "engine." means this member and "engine::" still the namespace, because name
    // lookup before "::" skips objects. The test framework builds a new fixture, and so a new
    // engine, for each test.
    engine::Engine engine;
    // quarter-second frames keep the arithmetic exact
    void Frames(int n) { engine.RunFrames(n, 0.25f); }
};

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    int frames;  // of 0.25 s; the loop lasts 1 s
    float expected;
    bool completed;
};

TEST_F(TweensTest, LoopsRestartYoyoAndIncrement) {
    // Six frames are 1.5 loops: Restart is half way through a fresh 0 to 10, so 5, while
    // Incremental adds the finished loop, 10 + 5 = 15. Five frames of Yoyo are a quarter of the
    // way back, 7.5. Forty frames are ten full loops, an even number, so the endless yoyo is back
    // at 0.
    const LoopCase cases[] = {
        {"restart, mid second loop", 2, LoopType::Restart, 6, 5.f, false},
        {"restart, done", 2, LoopType::Restart, 8, 10.f, true},
        {"yoyo, mid way back", 2, LoopType::Yoyo, 5, 7.5f, false},
        {"yoyo, done back at the start", 2, LoopType::Yoyo, 8, 0.f, true},
        {"incremental, second loop goes on", 3, LoopType::Incremental, 6, 15.f, false},
        {"incremental, done", 3, LoopType::Incremental, 12, 30.f, true},
        {"forever yoyo never completes", -1, LoopType::Yoyo, 40, 0.f, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts outside the range 0 to 10, so a tween that never wrote cannot pass for one that
        // ended at 0.
        float value = -1.f;
        int completions = 0;
        Tween t = Tweens::Float(0.f, 10.f, 1.f, [&value](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&completions] { ++completions; });
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.completed);
        // The callbacks hold references to this pass's locals, so a tween still running, such as
        // the endless yoyo, must be gone before they leave scope.
        Tweens::KillAll();
    }
}

TEST_F(TweensTest, CompletesOnceAtTheFirstFrameAtOrAfterItsDuration) {
    auto& go = engine::GameObject::Create("panel");
    int completions = 0;
    Tweens::Scale(go.transform(), glm::vec3(2.f), 0.3f).OnComplete([&completions] { ++completions; });
    const double start = engine::Time::timeAsDouble();
    engine.RunUntil([&completions] { return completions > 0; }, 100, 1.f / 60.f);
    // 0.3 s is 18 frames of 1/60 s; the small slack absorbs rounding in the summed frame times.
    // The upper bound allows less than one frame of delay.
    EXPECT_GE(engine::Time::timeAsDouble() - start, 0.3 - 1e-6);
    EXPECT_LT(engine::Time::timeAsDouble() - start, 0.3 + 1.f / 60.f);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(2.f));
    engine.RunFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A component that starts a tween in Update, as game code does.
class StartsInUpdate : public engine::Component {
public:
    float value = 0.f;
    bool started = false;
    void Update() override {
        // Update comes round each frame; without this guard every frame would start one more tween
        // writing to the same value.
        if (started) return;
        started = true;
        // The callback uses this component, so the tween is tied to it and ends when it is
        // destroyed.
        Tweens::Float(0.f, 1.f, 1.f, [this](float v) { value = v; }).SetEase(Ease::Linear).SetTarget(*this);
    }
};

TEST_F(TweensTest, DoesNotAdvanceInTheFrameItWasMadeIn) {
    auto& c = engine::GameObject::Create("c").AddComponent<StartsInUpdate>();
    Frames(1);  // Start, then Update makes the tween
    ASSERT_TRUE(c.started);
    EXPECT_FLOAT_EQ(c.value, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(c.value, 0.25f);
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    auto& go = engine::GameObject::Create("door");
    // The delay takes up two frames, and the door is moved between them.
    Tweens::LocalMoveY(go.transform(), 9.8f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    go.transform().SetLocalPosition({1.f, 2.f, 3.f});  // moved during the delay
    Frames(1);
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(1.f, 2.f, 3.f));
    Frames(2);  // 0.5 s into the tween
    // The start is y = 2, read after the move, so half way is 2 + 7.8 * 0.5 = 5.9. A start taken
    // when the tween was made would miss the move.
    EXPECT_NEAR(go.transform().localPosition().y, 2.f + (9.8f - 2.f) * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 1.f);
}

TEST_F(TweensTest, UnscaledTweensRunWhileGameTimeStands) {
    float scaled = 0.f, unscaled = 0.f;
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time: two frames add 0.5 even at a time scale of
    // 0.
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0.f);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweensTest, DestroyingTheTargetEndsItsTweensSilently) {
    auto& go = engine::GameObject::Create("slot");
    auto& owner = engine::GameObject::Create("owner").AddComponent<StartsInUpdate>();
    bool called = false;
    Tween scale =
        Tweens::Scale(go.transform(), 1.1f, 1.f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    int writes = 0;
    Tweens::Float(0.f, 1.f, 1.f, [&writes](float) { ++writes; }).SetTarget(owner);
    Frames(1);
    engine::Destroy(go);
    engine::Destroy(owner.gameObject());
    Frames(1);  // destruction comes at the end of the frame
    // Counted after the frame that carries out the destruction, since the tween may still write
    // during it.
    const int writesBefore = writes;
    Frames(8);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(writes, writesBefore);
    // This also covers the tween that the owner started in its own Update.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    scale.SetEase(Ease::Linear).Kill(true);  // a dead handle does nothing
}

TEST_F(TweensTest, KillByTargetStopsWhereItIsOrJumpsToTheEnd) {
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    int completions = 0;
    Tweens::Scale(a.transform(), 2.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Scale(b.transform(), 3.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(2);
    // Kill returns how many tweens it ended. Half way from 1 to 2 the scale stays at 1.5 and
    // OnComplete is not called; passing true below jumps to the end value and does call it.
    EXPECT_EQ(Tweens::Kill(a.transform()), 1);
    EXPECT_EQ(a.transform().localScale(), glm::vec3(1.5f));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Tweens::IsTweening(b.transform()));
    EXPECT_EQ(Tweens::Kill(b.transform(), true), 1);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(3.f));
    EXPECT_EQ(completions, 1);
    // Two seconds, longer than either tween, so one that had survived would show itself.
    Frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a.transform().localScale(), glm::vec3(1.5f));
}

TEST_F(TweensTest, CompletingAPulseForeverRestsItAtItsStart) {
    auto& slot = engine::GameObject::Create("slot");
    Tween pulse = Tweens::Scale(slot.transform(), 1.1f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(3);
    // An endless tween has no last loop to jump to. Here 0.75 s is two and a half loops, a scale
    // of about 1.05, and completing it puts the scale back to 1.
    pulse.Complete();
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(slot.transform().localScale(), glm::vec3(1.f));
}

TEST_F(TweensTest, APausedTweenHoldsAndNeverCompletesUntilPlayed) {
    float ratio = 0.f;
    bool completed = false;
    Tween fill = Tweens::Float(0.f, 1.f, 1.f, [&](float v) { ratio = v; }).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
    });
    Frames(2);
    fill.Pause();
    // Twice the whole duration passes, yet the paused tween stays active at 0.5. The two frames
    // after Play then cover just the remaining half.
    Frames(8);
    EXPECT_FLOAT_EQ(ratio, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(fill.IsActive());
    EXPECT_FALSE(fill.IsPlaying());
    fill.Play();
    Frames(2);
    EXPECT_TRUE(completed);
}

TEST_F(TweensTest, RotationsTakeTheShortWayOrTurnThroughEveryAngle) {
    auto& wheel = engine::GameObject::Create("wheel");
    Tweens::LocalRotate(wheel.transform(), {0.f, 0.f, 720.f}, 1.f, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // A quarter of 720 is 180. Taken the short way, 720 degrees would be no turn at all.
    Frames(1);
    EXPECT_TRUE(SameAngle(wheel.transform().localEulerAngles().z, 180.f));
    Frames(2);
    EXPECT_TRUE(SameAngle(wheel.transform().localEulerAngles().z, 180.f));  // 540

    auto& eye = engine::GameObject::Create("eye");
    eye.transform().SetLocalEulerAngles({0.f, 350.f, 0.f});
    Tweens::LocalRotate(eye.transform(), {0.f, 30.f, 0.f}, 1.f).SetEase(Ease::Linear);
    // A quarter of +40 reaches 360, which is 0; the long way, -320, would be at 270 by now.
    Frames(1);  // 350 -> 30 the short way is +40
    EXPECT_TRUE(SameAngle(eye.transform().localEulerAngles().y, 0.f));
    Frames(3);
    EXPECT_TRUE(SameAngle(eye.transform().localEulerAngles().y, 30.f));
}

TEST_F(TweensTest, ACompletionMayStartTheNextTween) {
    auto& square = engine::GameObject::Create("square");
    engine::Transform& t = square.transform();
    Tweens::Scale(t, 1.1f, 0.25f).SetEase(Ease::Linear).OnComplete([&t] {
        Tweens::Scale(t, 1.f, 0.25f).SetEase(Ease::Linear);
    });
    // One frame finishes the first tween and its callback makes the second, which does not advance
    // yet, so the scale still reads 1.1.
    Frames(1);
    EXPECT_NEAR(t.localScale().x, 1.1f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(t.localScale().x, 1.f, 1e-5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, TweensWithoutATargetEndWithTheScene) {
    engine.RegisterScene("Empty", [] {});
    auto& keeper = engine::GameObject::Create("keeper");
    // The keeper outlives the scene change, and so must the tween that targets it; the tween
    // without a target has to stop.
    engine::DontDestroyOnLoad(keeper);
    int writes = 0;
    Tweens::Float(0.f, 1.f, 10.f, [&writes](float) { ++writes; });
    Tweens::Scale(keeper.transform(), 2.f, 10.f);
    engine.LoadScene("Empty");
    Frames(1);
    const int after = writes;
    Frames(2);
    EXPECT_EQ(writes, after);
    EXPECT_TRUE(Tweens::IsTweening(keeper.transform()));
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweensTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    float other = 0.f;
    Tweens::DelayedCall(0.25f, [] { throw std::runtime_error("boom"); });
    Tweens::Float(0.f, 1.f, 0.5f, [&other](float v) { other = v; }).SetEase(Ease::Linear);
    // The call throws in the first frame. The other tween needs both frames to reach 1, so it must
    // have advanced in that frame too.
    Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FLOAT_EQ(other, 1.f);
}

TEST_F(TweensTest, AnInstalledSystemIsUsedAndASharedOneIsInstalledOtherwise) {
    engine::TweenSystem own;
    engine.AddSystem(own);
    Tweens::DelayedCall(1.f, [] {});
    EXPECT_EQ(own.ActiveCount(), 1u);
    // The local system is destroyed before the fixture's engine, so it has to be taken out before
    // the test returns.
    engine.RemoveSystem(own);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);  // a fresh shared system took over
    EXPECT_NE(engine.FindSystem<engine::TweenSystem>(), &own);
}

}  // namespace
