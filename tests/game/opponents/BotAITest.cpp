/*
 * Follows bots from the waiting room through searching, carrying and delivering to their death.
 * Most tests create the bots before the level starts, then read the bot's target, the carrier's
 * events and the mission's claim count while simulated time runs. Starting the game is a separate
 * step after starting the level, and a bot has no target before it. Delivery and death both empty
 * the carrier, but the events differ: one Clear for a delivery, a Release for each item dropped at
 * death.
 */
#include "game/opponents/BotAI.h"

#include <algorithm>
#include <set>

#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::CatchType;
using zorv::test::OpponentsFixture;

class BotAITest : public OpponentsFixture {};

TEST_F(BotAITest, MissionNamesEveryBotAndItsLabelAndTurnsTheLabelToThePlayersCamera) {
    engine::Transform& camera = engine::GameObject::Create("Camera").transform();
    player->CameraPlayer = &camera;
    std::vector<Bot> bots;
    for (int i = 0; i < 3; ++i) bots.push_back(MakeBot({-12.f + 2.f * i, 0, -12}));
    StartLevel();

    const std::vector<std::string> names = ZorvGame::ZorvExecute::LoadNameList();
    ASSERT_FALSE(names.empty());
    std::set<std::string> given;
    for (const Bot& bot : bots) {
        EXPECT_FALSE(bot.ai->MyName.empty());
        EXPECT_NE(std::find(names.begin(), names.end(), bot.ai->MyName), names.end()) << bot.ai->MyName;
        EXPECT_EQ(bot.label->text, bot.ai->MyName);
        ASSERT_TRUE(bot.ai->Name);
        EXPECT_EQ(bot.ai->Name->Camera.Get(), &camera);
        given.insert(bot.ai->MyName);
    }
    EXPECT_EQ(given.size(), 3u) << "each bot gets a name of its own";
    // Three bots and the player make four.
    EXPECT_EQ(playerCount->CurrentPlayer, 4);
}

TEST_F(BotAITest, WandersInTheWaitingRoomUntilTheLevelStarts) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(2);

    float farthest = 0.f;
    bool moved = false;
    // The condition returns false every time, so the run lasts the full 20 s and the lambda serves
    // as a probe: it keeps the greatest distance from the room's centre and remembers whether the
    // bot ever went more than 1 unit away.
    RunUntil(
        [&] {
            const glm::vec3 at = bot.go->transform().position();
            farthest = std::max(farthest, Flat(at, waitRoom->position()));
            moved |= Flat(at, waitRoom->position()) > 1.f;
            return false;
        },
        20.f);
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, 15.5f);
    EXPECT_FALSE(bot.ai->IsStartFind());
    EXPECT_EQ(bot.ai->Target(), nullptr) << "no item is chosen before the start";
    EXPECT_FALSE(bot.carrier->IsHasCatch());
}

TEST_F(BotAITest, FetchesAnItemCarriesItToTheTargetAndDeliversIt) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(1);
    std::vector<CatchType> events;
    // The listener is added before the game starts, so that the first Catch is recorded too.
    bot.carrier->CatchCallback.Add([&](CatchType t) { events.push_back(t); });
    // With a single item in the level the bot's choice is certain, and the checks below can name
    // the item it must target.
    ASSERT_EQ(mission->SpawnedItems().size(), 1u);
    ItemBase& item = *mission->SpawnedItems()[0];

    mission->StartGame();
    EXPECT_TRUE(bot.ai->IsStartFind());
    EXPECT_EQ(bot.ai->Target(), &item);

    ASSERT_TRUE(RunUntil([&] { return bot.carrier->IsHasCatch(); }, 15.f));
    EXPECT_TRUE(item.IsCatch());
    EXPECT_TRUE(bot.ai->IsGotoTable());
    EXPECT_EQ(item.transform().parent(), bot.carrier->PointList[0].Get()) << "the first item hangs on the first point";
    EXPECT_EQ(mission->TotalItemBotClaim(), 1);

    ASSERT_TRUE(RunUntil([&] { return target->IndexItem() == 1; }, 20.f));
    EXPECT_TRUE(item.IsComplete());
    EXPECT_FALSE(bot.ai->IsGotoTable());
    EXPECT_FALSE(bot.carrier->IsHasCatch());
    EXPECT_EQ(bot.carrier->Index(), 0);
    // A delivery ends in Clear and raises no Release, which is how listeners can tell it from a
    // dropped load.
    EXPECT_EQ(events, (std::vector<CatchType>{CatchType::Catch, CatchType::Clear}));

    // Nothing is left to fetch: the next check drops the delivered item and the bot roams.
    RunSeconds(1.f);
    EXPECT_EQ(bot.ai->Target(), nullptr);
    const glm::vec3 before = bot.go->transform().position();
    RunSeconds(3.f);
    EXPECT_GT(Flat(before, bot.go->transform().position()), 1.f);
}

TEST_F(BotAITest, TakenTargetIsReplacedAndTheQuotaEndsTheSearchForGood) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(5);
    mission->StartGame();
    ItemBase* first = bot.ai->Target();
    ASSERT_NE(first, nullptr);

    // The player picks up the bot's target: within one check the bot goes for another.
    playerCarrier->Catch(*first);
    // The bot does not notice the loss at once but at its next periodic check, so the wait has to
    // span a whole check.
    RunSeconds(0.55f);
    ItemBase* second = bot.ai->Target();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsCatch());

    // Two more claims reach the level's quota of 3: the bot gives up its target.
    for (const auto& item : mission->SpawnedItems()) {
        // The quota is tested before each catch, so the loop stops as soon as it is reached: the
        // first claim and two more make 3 of the 5 items.
        if (mission->IsEndFindItem()) break;
        // The bot's own target is left free, so that only the reached quota, and not a taken item,
        // can make the bot give it up.
        if (item.Get() != second && !item->IsCatch()) playerCarrier->Catch(*item);
    }
    ASSERT_TRUE(mission->IsEndFindItem());
    RunSeconds(0.55f);
    EXPECT_EQ(bot.ai->Target(), nullptr);

    // Claims going down again do not send it back: it asks only when its own target is taken.
    playerCarrier->Release();
    EXPECT_FALSE(mission->IsEndFindItem());
    RunSeconds(3.f);
    EXPECT_EQ(bot.ai->Target(), nullptr);
}

TEST_F(BotAITest, DeathDropsTheLoadShowsTheNoticeAndRemovesTheBot) {
    Bot bot = MakeBot(waitRoom->position());
    StartLevel(3);
    std::vector<CatchType> events;
    bot.carrier->CatchCallback.Add([&](CatchType t) { events.push_back(t); });
    int deaths = 0;
    bot.ai->DeathCallback.Add([&] { ++deaths; });

    ItemBase& a = *mission->SpawnedItems()[0];
    ItemBase& b = *mission->SpawnedItems()[1];
    // The items are handed over directly and the game is never started, so no search or delivery
    // can disturb the counts.
    bot.carrier->Catch(a);
    bot.carrier->Catch(b);
    ASSERT_EQ(mission->TotalItemBotClaim(), 2);
    EXPECT_EQ(b.transform().parent(), bot.carrier->PointList[1].Get());

    const std::string name = bot.ai->MyName;
    const float diedAt = Now();
    bot.ai->Death();
    // The second call must change nothing: the callback count stays at 1 and the player count
    // falls only once, from 2 to 1.
    bot.ai->Death();

    EXPECT_TRUE(bot.ai->IsDeath());
    EXPECT_EQ(deaths, 1);
    // Each of the two dropped items raises its own Release.
    EXPECT_EQ(events,
              (std::vector<CatchType>{CatchType::Catch, CatchType::Catch, CatchType::Release, CatchType::Release}));
    EXPECT_FALSE(a.IsCatch());
    EXPECT_FALSE(b.IsCatch());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(mission->TotalItemBotClaim(), 0) << "the dropped items are free again";
    EXPECT_NE(mission->FindItemRandom(bot.ai->Random()), nullptr);
    EXPECT_TRUE(wasFound->Panel->activeSelf());
    EXPECT_EQ(wasFoundText->text, "<color=yellow>" + name + "</color> WAS FOUND");
    EXPECT_EQ(playerCount->CurrentPlayer, 1);
    EXPECT_FALSE(bot.agent->enabled());

    // 0.15 s later the bot shows its body again and the catch puff goes up where it fell.
    RunSeconds(0.2f);
    // The puff is counted while it is still out of its pool; the later check, after the bot is
    // gone, expects 0.
    EXPECT_EQ(pool->SpawnedCount(PoolConstants::Catch), 1);
    EXPECT_TRUE(bot.bodyPart->activeSelf());

    // The object is destroyed during the wait, so the loop tests a Ref, which turns false then,
    // and not the raw pointer, which would dangle.
    engine::Ref<engine::GameObject> ref(bot.go);
    ASSERT_TRUE(RunUntil([&] { return !ref; }, 5.f));
    // The delay counts from the first Death call, with two frames of slack because removal can
    // only fall on a frame.
    EXPECT_NEAR(Now() - diedAt, 2.65f, 2 * kFrame);
    EXPECT_EQ(pool->SpawnedCount(PoolConstants::Catch), 0) << "the puff is back in its pool after 1 s";
    // Removing the object must not report the death again or lower the player count a second time.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(playerCount->CurrentPlayer, 1);
}

}  // namespace
