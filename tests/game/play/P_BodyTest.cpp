/*
 * Drives ChangeBody on the fixture's player and checks what it switches together: two looks, the
 * folded cardboard, the walking speed and the change effect. SetUp runs one frame before each test
 * body. Simulated time then moves through RunSeconds and Walk, so the effect's delay can be
 * measured exactly.
 */
#include "game/play/P_Body.h"

#include "PlayerFixture.h"

namespace playertest {
namespace {

using GameEnum::BodyType;

class P_BodyTest : public PlayerFixture {
protected:
    void SetUp() override { Frames(1); }
};

TEST_F(P_BodyTest, ChangeBodySwapsTheLooksAndTheSpeed) {
    struct Case {
        BodyType type;
        bool body, cardboard, folded, isChanged;
        float speed;
    };
    // CardBoard comes twice in a row to cover a change to the form already worn, then Body covers
    // the way back.
    const Case cases[] = {{BodyType::CardBoard, false, true, false, true, kCardboardSpeed},
                          {BodyType::CardBoard, false, true, false, true, kCardboardSpeed},
                          {BodyType::Body, true, false, true, false, kSpeed}};
    for (const Case& c : cases) {
        character->maxWalkSpeed = 99.f;  // a change to the form already worn still resets the speed
        body->ChangeBody(c.type);
        EXPECT_EQ(bodyLook->activeSelf(), c.body);
        EXPECT_EQ(cardboard->activeSelf(), c.cardboard);
        EXPECT_EQ(cardboardInBody->activeSelf(), c.folded);
        EXPECT_EQ(body->IsChangeBody(), c.isChanged);
        EXPECT_EQ(character->maxWalkSpeed, c.speed);
        EXPECT_TRUE(changeEffect->activeSelf());
    }
}

TEST_F(P_BodyTest, AValueThatIsNoBodyTypeDoesNothing) {
    body->ChangeBody(static_cast<BodyType>(7));
    EXPECT_TRUE(bodyLook->activeSelf());
    EXPECT_FALSE(cardboard->activeSelf());
    EXPECT_FALSE(changeEffect->activeSelf());
    EXPECT_EQ(character->maxWalkSpeed, kSpeed);
}

TEST_F(P_BodyTest, EffectsHide1Point5SecondsAfterTheLastChange) {
    body->ChangeBody(BodyType::CardBoard);
    EXPECT_TRUE(changeEffect->GetComponent<engine::ParticleSystem>()->isPlaying());
    RunSeconds(1.f);
    body->ChangeBody(BodyType::Body);  // starts the 1.5 s anew
    // This is 2 s after the first change, when a timer left over from it would have hidden the
    // effect at 1.5 s. The second timer ends at 2.5 s, and the next step reaches 2.6 s.
    RunSeconds(1.f);
    EXPECT_TRUE(changeEffect->activeSelf());
    RunSeconds(0.6f);
    EXPECT_FALSE(changeEffect->activeSelf());
}

TEST_F(P_BodyTest, CardboardWalksSlower) {
    body->ChangeBody(BodyType::CardBoard);
    const glm::vec3 from = Position();
    Walk(1.f);
    const float cardboardWalk = glm::distance(Position(), from);
    body->ChangeBody(BodyType::Body);
    const glm::vec3 from2 = Position();
    Walk(1.f);
    const float bodyWalk = glm::distance(Position(), from2);
    // Both walks last 1 s, so the ratio of distances stands for the ratio of speeds.
    EXPECT_NEAR(cardboardWalk / bodyWalk, kCardboardSpeed / kSpeed, 0.1f);
}

}  // namespace
}  // namespace playertest
