/*
 * Checks what a bot's carrier accepts and how it hands its load over at the target. Items are
 * caught by direct calls after the level starts, and moving the bot onto the target triggers the
 * delivery. A listener records the events, so a refused catch shows up as a missing event.
 */
#include "game/opponents/BotCatch.h"

#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::CatchType;
using zorv::test::OpponentsFixture;

class BotCatchTest : public OpponentsFixture {};

TEST_F(BotCatchTest, TwoItemsAreDeliveredInPickUpOrderWithOneClear) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(3);
    std::vector<CatchType> events;
    bot.carrier->CatchCallback.Add([&](CatchType t) { events.push_back(t); });
    // The items are picked up against their spawn order, index 2 before index 0, so the block
    // points they land on prove that the pick-up order decides.
    ItemBase& first = *mission->SpawnedItems()[2];
    ItemBase& second = *mission->SpawnedItems()[0];

    bot.carrier->Catch(first);
    bot.carrier->Catch(second);
    EXPECT_TRUE(bot.ai->IsGotoTable());

    // walking into the target hands the load over
    bot.go->transform().SetPosition(target->transform().position());
    RunSeconds(0.1f);
    EXPECT_EQ(target->IndexItem(), 2);
    EXPECT_EQ(first.transform().parent(), target->BlockPointList[0].Get());
    EXPECT_EQ(second.transform().parent(), target->BlockPointList[1].Get());
    EXPECT_EQ(events, (std::vector<CatchType>{CatchType::Catch, CatchType::Catch, CatchType::Clear}));
    EXPECT_FALSE(bot.ai->IsGotoTable());
    EXPECT_EQ(bot.carrier->Index(), 0);
}

TEST_F(BotCatchTest, HeldItemsAndItemsBeyondTheCarryPointsAreLeftAlone) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(4);
    std::vector<CatchType> events;
    bot.carrier->CatchCallback.Add([&](CatchType t) { events.push_back(t); });
    const auto& items = mission->SpawnedItems();

    playerCarrier->Catch(*items[0]);
    bot.carrier->Catch(*items[0]);
    EXPECT_FALSE(bot.carrier->IsHasCatch()) << "the player holds it";

    bot.carrier->Catch(*items[1]);
    bot.carrier->Catch(*items[2]);
    bot.carrier->Catch(*items[3]);  // both carry points are taken
    EXPECT_EQ(bot.carrier->ItemCatchList().size(), 2u);
    EXPECT_FALSE(items[3]->IsCatch());
    // Of four catches only two raise an event: the item held by the player and the one beyond the
    // two carry points are refused silently.
    EXPECT_EQ(events.size(), 2u);

    // an empty carrier entering the target does nothing
    Bot empty = MakeBot({-12, 0, 12});
    // This bot is created after the level has started, so it gets a frame to start up before it is
    // moved into the target.
    engine.Tick(kFrame);
    std::vector<CatchType> none;
    empty.carrier->CatchCallback.Add([&](CatchType t) { none.push_back(t); });
    empty.go->transform().SetPosition(target->transform().position());
    RunSeconds(0.1f);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(target->IndexItem(), 0);
}

}  // namespace
