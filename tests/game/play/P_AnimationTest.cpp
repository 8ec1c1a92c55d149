/*
 * Checks on the fixture's player that an AnimationType reaches the animator as the state or
 * trigger of the same name, and that SetRotation turns the animator's transform, 180 degrees about
 * Y taking forward to -z.
 */
#include "game/play/P_Animation.h"

#include "PlayerFixture.h"

namespace playertest {
namespace {

using GameEnum::AnimationType;

class P_AnimationTest : public PlayerFixture {
protected:
    P_Animation& animation() { return *controller->CharacterAnimation; }
};

TEST_F(P_AnimationTest, MemberNamesAreStatesAndTriggers) {
    Frames(1);
    animation().PlayAnimation(AnimationType::Grounded);
    EXPECT_EQ(animator->GetCurrentStateName(), "Grounded");
    animation().PlayTrigger(AnimationType::Die);
    EXPECT_TRUE(animator->GetTrigger("Die"));
    animation().SetRotation({0.f, 180.f, 0.f});
    EXPECT_NEAR(animator->transform().forward().z, -1.f, 1e-5f);
}

}  // namespace
}  // namespace playertest
