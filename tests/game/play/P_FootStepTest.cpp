/*
 * Checks that footstep sounds come from FootStep calls while walking but not while standing, and
 * also from a jump and its landing without any call; clearing the log between phases keeps their
 * sounds apart.
 */
#include "game/play/P_FootStep.h"

#include "PlayerFixture.h"

namespace playertest {
namespace {

using P_FootStepTest = PlayerFixture;

TEST_F(P_FootStepTest, OnLandingJumpingAndWalking) {
    auto& steps = controller->gameObject().AddComponent<P_FootStep>();
    Frames(1);
    log.Clear();
    steps.FootStep();  // standing: no step
    EXPECT_TRUE(SoundsAsked().empty());

    input.Tap(engine::KeyCode::Space);
    RunSeconds(1.5f);
    EXPECT_EQ(SoundsAsked(), (std::vector<std::string>{"sfx_foot_step", "sfx_foot_step"}));  // jump, landing

    log.Clear();
    input.Hold(engine::KeyCode::W);
    RunSeconds(0.5f);
    steps.FootStep();
    EXPECT_EQ(SoundsAsked(), (std::vector<std::string>{"sfx_foot_step"}));
}

}  // namespace
}  // namespace playertest
