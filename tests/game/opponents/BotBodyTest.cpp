#include "game/opponents/BotBody.h"

#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::BodyType;
using zorv::test::OpponentsFixture;

class BotBodyTest : public OpponentsFixture {};

TEST_F(BotBodyTest, ChangeBodySwitchesLooksAndSpeedAndHidesEffectsAfterTheLastChange) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel();

    bot.body->ChangeBody(BodyType::CardBoard);
    EXPECT_FALSE(bot.bodyPart->activeSelf());
    EXPECT_TRUE(bot.cardboard->activeSelf());
    EXPECT_FALSE(bot.cardboardInBody->activeSelf());
    EXPECT_FLOAT_EQ(bot.agent->speed, kBotCardboardSpeed);
    EXPECT_FALSE(bot.body->IsChangeBody) << "the form flag belongs to the disguise loop";
    EXPECT_TRUE(bot.effect->gameObject().activeSelf());
    EXPECT_TRUE(bot.effect->isPlaying());

    RunSeconds(1.f);
    bot.body->ChangeBody(BodyType::Body);
    EXPECT_TRUE(bot.bodyPart->activeSelf());
    EXPECT_FALSE(bot.cardboard->activeSelf());
    EXPECT_TRUE(bot.cardboardInBody->activeSelf());
    EXPECT_FLOAT_EQ(bot.agent->speed, kBotSpeed);
    EXPECT_EQ(bot.effect->PlayCount(), 2);

    RunSeconds(1.f);  // 2 s after the first change, 1 s after the second
    EXPECT_TRUE(bot.effect->gameObject().activeSelf());
    RunSeconds(0.55f);
    EXPECT_FALSE(bot.effect->gameObject().activeSelf());

    bot.body->ChangeBody(static_cast<BodyType>(7));
    EXPECT_TRUE(bot.bodyPart->activeSelf());
    EXPECT_FALSE(bot.effect->gameObject().activeSelf()) << "a value that is no form changes nothing";
}

// Over two minutes of searching: a free bot hides in its box now and then, 3 to 6 s each time,
// walking slower towards its disguise point; a bot with a load never hides.
TEST_F(BotBodyTest, DisguiseLoopHidesFreeBotsForAFewSecondsAndNeverALoadedOne) {
    Bot free = MakeBot(waitRoom->position());
    Bot loaded = MakeBot({12, 0, -4});
    StartLevel(1);
    loaded.carrier->Catch(*mission->SpawnedItems()[0]);
    // the loaded bot stands still so it never delivers
    mission->StartGame();
    loaded.ai->IsStop = true;
    loaded.ai->Stopped();

    int disguises = 0;
    bool wasDisguised = false;
    float since = 0.f;
    std::vector<float> lengths;
    bool loadedEverDisguised = false;
    bool speedRight = true;
    bool headingRight = true;
    RunUntil(
        [&] {
            const bool now = free.body->IsChangeBody;
            if (now && !wasDisguised) {
                ++disguises;
                since = Now();
            }
            if (!now && wasDisguised) lengths.push_back(Now() - since);
            // the steering picks the disguise point up on the frame after the change
            if (now && wasDisguised) {
                speedRight &= free.agent->speed == kBotCardboardSpeed;
                headingRight &= Flat(free.agent->destination(), free.body->NavMeshRandomPos) < 0.5f;
            }
            wasDisguised = now;
            loadedEverDisguised |= loaded.body->IsChangeBody;
            return false;
        },
        120.f);

    EXPECT_GE(disguises, 1);
    ASSERT_FALSE(lengths.empty());
    for (float length : lengths) {
        EXPECT_GE(length, 3.f - kFrame);
        EXPECT_LE(length, 6.f + 2 * kFrame);
    }
    EXPECT_TRUE(speedRight);
    EXPECT_TRUE(headingRight);
    EXPECT_FALSE(loadedEverDisguised);
}

}  // namespace
