/*
 * Checks a display character that plays one animation by its type, either by itself on the first
 * frame or when told to. Each test builds such a character with a small animator and compares the
 * animator's state or trigger afterwards.
 */
#include "game/play/P_AnimationShow.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using GameEnum::AnimationShowType;

// A display character whose animator knows every show state and trigger.
struct AnimationShowTest : ::testing::Test {
    // A new engine for each test, so no display is left over from the one before.
    engine::Engine engine;

    P_AnimationShow& Make(bool isStart, AnimationShowType type) {
        engine::LifecycleBatch batch;  // the animator wakes with its states set
        engine::GameObject& go = engine::GameObject::Create("Display");
        auto& anim = go.AddComponent<engine::Animator>();
        // The first entry is the state the animator starts in, which makes "Idle" the sign that
        // nothing was played.
        anim.states = {{"Idle"}, {"Run"}, {"Cry"}, {"Happy"}};
        anim.parameters = {{"Cry", engine::AnimatorParameterType::Trigger},
                           {"Happy", engine::AnimatorParameterType::Trigger}};
        auto& show = go.AddComponent<P_AnimationShow>();
        show.IsStart = isStart;
        show.Type = type;
        return show;
    }
    static engine::Animator& AnimatorOf(P_AnimationShow& show) {
        return *show.gameObject().GetComponent<engine::Animator>();
    }
};

TEST_F(AnimationShowTest, TheFirstFramePlaysItsTypeWhenAskedTo) {
    P_AnimationShow& dancing = Make(true, AnimationShowType::Happy);
    // Given a type other than Idle, so that playing it by mistake would show.
    P_AnimationShow& still = Make(false, AnimationShowType::Cry);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(AnimatorOf(dancing).GetCurrentStateName(), "Happy");
    EXPECT_EQ(AnimatorOf(still).GetCurrentStateName(), "Idle") << "the animator's own first state";
}

TEST_F(AnimationShowTest, MemberNamesAreStatesAndTriggers) {
    P_AnimationShow& show = Make(false, AnimationShowType::Idle);
    // Before the first frame the call changes nothing, and the same call works after it.
    show.PlayAnimation(AnimationShowType::Run);
    EXPECT_EQ(AnimatorOf(show).GetCurrentStateName(), "Idle") << "the animator is taken on the first frame";
    engine.Tick(1.f / 60.f);
    show.PlayAnimation(AnimationShowType::Run);
    EXPECT_EQ(AnimatorOf(show).GetCurrentStateName(), "Run");
    show.PlayTrigger(AnimationShowType::Cry);
    // Read at once, with no frame in between that could use the trigger up.
    EXPECT_TRUE(AnimatorOf(show).GetTrigger("Cry"));
}

}  // namespace
