/*
 * Takes a mission through a whole level: items, monsters, bots and the player are placed, items
 * are carried and delivered, and the last delivery or the broken table leads to the win. The tests
 * put their special objects into the scene first and then start the level, because the mission
 * picks up monsters, bots and doors from what is there. After that they catch and deliver through
 * the carriers of the player or a bot. Results are read from the mission's counts, the HUD, a
 * monster that records its calls, and the win callback, which comes some time after the winning
 * event.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "game/hud/UI_MissionCollect.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_TimerGame.h"
#include "game/opponents/Door.h"
#include "game/opponents/Monster_Base.h"
#include "game/opponents/TableValentine.h"
#include "game/play/P_Callback.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using namespace playtest;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Writes down what the mission asks of every monster.
class RecordingMonster : public Monster_Base {
public:
    // Filled in call order. None of the overrides calls the base class, so the monster does
    // nothing but take notes, and a test can compare the whole list.
    std::vector<std::string> calls;
    void StartFind() override { calls.push_back("StartFind"); }
    void Attack() override { calls.push_back("Attack"); }
    void ClearAttack() override { calls.push_back("ClearAttack"); }
    void AttackNow() override { calls.push_back("AttackNow"); }
    void Die() override { calls.push_back("Die"); }
};

class MissionTest : public PlayFixture {
protected:
    // the asking bot's stream
    engine::RandomStream random{3};
    // The default place is far out on +z, away from the enemy points used below, so a monster that
    // was never moved can be told from one that was.
    RecordingMonster& MakeMonster(const glm::vec3& at = {0.f, 0.f, 100.f}) {
        auto& go = engine::GameObject::Create("Monster");
        go.transform().SetPosition(at);
        return go.AddComponent<RecordingMonster>();
    }
    // Player catches `count` spawned items from `first` on.
    void Carry(std::size_t first, std::size_t count) {
        // The items are caught in spawn order; first + count must not go past the number spawned,
        // normally five.
        for (std::size_t i = first; i < first + count; ++i) carrier->Catch(Spawned(i));
    }
};

// --- start steps ------------------------------------------------------------------------

TEST_F(MissionTest, SpawnsTheFirstMaxItemTemplatesEachOnItsOwnPointAndTellsTheCounter) {
    // More templates and points than MaxItem, so the limit is what decides the number.
    Mission& m = StartLevel({.templates = 8, .points = 8});
    ASSERT_EQ(Row().MaxItem, 5);
    ASSERT_EQ(m.SpawnedItems().size(), 5u);
    // Holds point indexes; it reaches five entries only if no two items share a point.
    std::set<std::size_t> usedPoints;
    for (std::size_t i = 0; i < 5; ++i) {
        const ItemBase& item = Spawned(i);
        EXPECT_EQ(item.gameObject().name(), "Item_" + std::to_string(i) + "(Clone)");
        EXPECT_TRUE(item.gameObject().activeInHierarchy());
        EXPECT_EQ(item.transform().parent(), nullptr);
        // The point is found again by its position, as the shuffle leaves open which item gets
        // which point.
        const auto on = std::find_if(points.begin(), points.end(),
                                     [&](auto& p) { return Near(p->position(), item.transform().position()); });
        ASSERT_NE(on, points.end()) << "item " << i << " stands on no spawn point";
        usedPoints.insert(static_cast<std::size_t>(on - points.begin()));
    }
    EXPECT_EQ(usedPoints.size(), 5u);
    EXPECT_EQ(UI_MissionCollect::Instance().MaxItem, 5);
    EXPECT_EQ(engine::FindObjectsOfType<ItemBase>().size(), 5u) << "templates stay where they wait";
}

TEST_F(MissionTest, AShortItemListSpawnsEveryTemplateAndTheCounterIsToldItsLength) {
    // Three templates against a MaxItem of 5: the smaller number wins, both for the spawning and
    // for the counter.
    Mission& m = StartLevel({.templates = 3, .points = 8});
    EXPECT_EQ(m.SpawnedItems().size(), 3u);
    EXPECT_EQ(UI_MissionCollect::Instance().MaxItem, 3);
}

TEST_F(MissionTest, TheFirstItemsStandOnTheTutorialPointsInListOrderWhateverTheShuffle) {
    // Several seeds, because with a single one the right points could come up by luck.
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        // Must come before the level starts, since the shuffle draws during the start steps.
        engine::Random::InitState(seed);
        // tagged points 2, 4 and 6; TotalItemNear 2 takes 2 and 4
        StartLevel({.templates = 8, .points = 8, .tutorialPoints = {6, 2, 4}});
        ASSERT_EQ(Row().TotalItemNear, 2);
        EXPECT_TRUE(Near(Spawned(0).transform().position(), points[2]->position()));
        EXPECT_TRUE(Near(Spawned(1).transform().position(), points[4]->position()));
        // Clears the scene for the next seed. The tick lets the engine finish the removal, the two
        // pointers are emptied so that nothing refers to destroyed objects, and the effect pool is
        // made anew because the sweep takes it too.
        for (auto& go : engine.Objects()) engine::Destroy(*go);
        engine.Tick(kFrame);
        player = nullptr;
        target = nullptr;
        MakeEffectPool();
    }
}

TEST_F(MissionTest, ConfiguresThePlayerAtTheStartPoint) {
    Mission& m = StartLevel();
    EXPECT_TRUE(Near(player->CharacterPosition(), m.StartPointPosition->position()));
    EXPECT_EQ(player->CurrentCheckPoint.Get(), m.StartPointPosition.Get());
    // On this kind of level a death may use the checkpoint; the Action test further down expects
    // the opposite.
    EXPECT_FALSE(player->IsNoCheckPointWhenDie);
}

TEST_F(MissionTest, MonstersGoToTheirPointsByIndexOrAtRandom) {
    struct Case {
        bool byIndex;
        int map;
    };
    // The third case leaves byIndex on, to show that an Action level ignores the flag.
    for (const Case c : {Case{true, kLoopMap}, Case{false, kLoopMap}, Case{true, kValentineMap}}) {
        SCOPED_TRACE(testing::Message() << "byIndex " << c.byIndex << " map " << c.map);
        GameContext::MapId = c.map;
        MakePlayer();
        MakeTarget();
        // Made before the mission, which collects its monsters on the first frame.
        std::vector<RecordingMonster*> monsters{&MakeMonster(), &MakeMonster(), &MakeMonster()};
        Mission& m = MakeMission();
        m.IsSpawnMonsterByIndex = c.byIndex;
        for (int i = 0; i < 3; ++i) {
            auto& p = engine::GameObject::Create("EnemyPoint");
            // Points at z -50, -60 and -70, none of them near the monsters' starting z of 100.
            p.transform().SetPosition({0.f, 0.f, -50.f - 10.f * static_cast<float>(i)});
            m.PointSpawnEnemyList.emplace_back(p.transform());
        }
        engine.Tick(kFrame);
        ASSERT_EQ(m.Monsters().size(), 3u);
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            const glm::vec3 at = monsters[i]->transform().position();
            if (c.map == kValentineMap) {
                EXPECT_TRUE(Near(at, {0.f, 0.f, 100.f})) << "Action levels keep the content's places";
            } else if (c.byIndex) {
                EXPECT_TRUE(Near(at, m.PointSpawnEnemyList[i]->position()));
            } else {
                // The random choice is only held to the list: any of the points will do, and two
                // monsters may share one.
                EXPECT_TRUE(std::any_of(m.PointSpawnEnemyList.begin(), m.PointSpawnEnemyList.end(),
                                        [&](auto& p) { return Near(p->position(), at); }));
            }
        }
        // The same sweep as for the seeds: without it the next case would also find this case's
        // monsters and mission.
        for (auto& go : engine.Objects()) engine::Destroy(*go);
        engine.Tick(kFrame);
        MakeEffectPool();
    }
}

// --- counts -----------------------------------------------------------------------------

TEST_F(MissionTest, CarriedAndDeliveredItemsTurnTheGuideArrowToTheTarget) {
    MakePlayer(5);
    StartLevel();
    // The arrow weighs carried plus delivered against MaxItem. The delivery below moves three
    // items from one count to the other, so the sum stays 3 until more are caught.
    Carry(0, 3);
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 3);
    EXPECT_FALSE(navigate->IsTable());
    carrier->Deliver();
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 0) << "a delivery clears the shared count";
    EXPECT_EQ(target->IndexItem(), 3);
    Carry(3, 1);
    EXPECT_FALSE(navigate->IsTable()) << "1 carried + 3 delivered < 5";
    Carry(4, 1);
    EXPECT_TRUE(navigate->IsTable()) << "2 carried + 3 delivered reach MaxItem";
}

TEST_F(MissionTest, FindItemRandomStopsAtTheClaimQuotaWhileTheNearestFreeItemIsStillFound) {
    MakePlayer(3);
    StartLevel();
    ASSERT_EQ(Row().TotalItemBotFind, 3);
    // Two claims stay below the quota of 3; the third catch reaches it.
    Carry(0, 2);
    EXPECT_EQ(mission->TotalItemBotClaim(), 2);
    EXPECT_FALSE(mission->IsEndFindItem());
    EXPECT_NE(mission->FindItemRandom(random), nullptr);
    Carry(2, 1);
    EXPECT_TRUE(mission->IsEndFindItem());
    EXPECT_EQ(mission->FindItemRandom(random), nullptr) << "two free items remain, but the quota is reached";

    // Items 3 and 4 are the free ones. Standing half a unit from one of them makes it the nearest,
    // and this search does not look at the quota.
    player->transform().SetPosition(Spawned(4).transform().position() + glm::vec3(0.5f, 0.f, 0.f));
    EXPECT_EQ(mission->FindItemRandomByDistance(), &Spawned(4));
    player->transform().SetPosition(Spawned(3).transform().position());
    EXPECT_EQ(mission->FindItemRandomByDistance(), &Spawned(3));

    // Dropping the load gives all three claims back, unlike a delivery, which the next test
    // covers.
    carrier->Release();
    EXPECT_EQ(mission->TotalItemBotClaim(), 0) << "letting go lowers the claims again";
    EXPECT_NE(mission->FindItemRandom(random), nullptr);
}

TEST_F(MissionTest, DeliveryKeepsTheClaimsSoTheQuotaStaysReached) {
    MakePlayer(3);
    StartLevel();
    Carry(0, 3);
    // The carried count is cleared by this call, but the claims are not: delivered items go on
    // counting towards the quota of 3.
    carrier->Deliver();
    EXPECT_EQ(mission->TotalItemBotClaim(), 3);
    EXPECT_EQ(mission->FindItemRandom(random), nullptr);
}

TEST_F(MissionTest, FindItemRandomDrawsAmongTheFreeItemsOnly) {
    MakePlayer(1);
    StartLevel();
    Carry(0, 1);
    std::set<const ItemBase*> drawn;
    // Many draws, so that each of the four free items turns up at least once; a null answer would
    // enter the set as well and be caught below.
    for (int i = 0; i < 200; ++i) drawn.insert(mission->FindItemRandom(random));
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_FALSE(drawn.contains(&Spawned(0)));
    EXPECT_FALSE(drawn.contains(nullptr));
}

TEST_F(MissionTest, NoFreeItemLeftAnswersNone) {
    MakePlayer(5);
    // Only two items exist and both end up delivered, so the search must not offer an item that
    // already lies at the target.
    StartLevel({.templates = 2});
    Carry(0, 2);
    carrier->Deliver();
    EXPECT_EQ(mission->FindItemRandomByDistance(), nullptr);
}

TEST_F(MissionTest, BotsAndThePlayerShareOneCarriedCountThatAnyDeliveryClears) {
    MakePlayer(3);
    BotAI& bot = MakeBot(3);
    StartLevel();
    bot.BotCatch->Catch(Spawned(0));
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 1);
    Carry(1, 2);
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 3);
    // The trigger is called by hand, so the bot delivers at once without having to walk to the
    // target.
    bot.BotCatch->OnTriggerEnter(TargetCollider());
    // Only the bot's own item arrives, though the shared count of 3 is cleared as a whole.
    EXPECT_EQ(target->IndexItem(), 1);
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 0) << "cleared although the player still carries two";
    EXPECT_EQ(carrier->ItemCatchList().size(), 2u);
}

TEST_F(MissionTest, AnItemDroppedByADyingBotLowersTheClaimsAgain) {
    BotAI& bot = MakeBot(3);
    StartLevel();
    // Three catches fill the quota, so the search is closed until the bot dies.
    for (std::size_t i = 0; i < 3; ++i) bot.BotCatch->Catch(Spawned(i));
    ASSERT_TRUE(mission->IsEndFindItem());
    bot.Death();
    EXPECT_EQ(mission->TotalItemBotClaim(), 0);
    EXPECT_FALSE(mission->IsEndFindItem());
    EXPECT_NE(mission->FindItemRandom(random), nullptr);
    // The dropped item is free again and can be caught by others.
    EXPECT_FALSE(Spawned(0).IsCatch());
}

TEST_F(MissionTest, BotsAreNamedAndCountedAndEachDeathLowersTheCount) {
    std::vector<BotAI*> bots{&MakeBot(), &MakeBot(), &MakeBot()};
    StartLevel();
    std::set<std::string> names;
    // A set drops repeats, so three entries mean three different names.
    for (BotAI* bot : bots) names.insert(bot->MyName);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_FALSE(names.contains(""));
    for (const std::string& name : names) {
        EXPECT_NE(std::find(mission->NameBots().begin(), mission->NameBots().end(), name), mission->NameBots().end());
    }
    EXPECT_EQ(mission->NameBots().size(), 12u);
    // Three bots and the player.
    EXPECT_EQ(UI_PlayerCount::Instance().MaxPlayer, 4);
    EXPECT_EQ(UI_PlayerCount::Instance().CurrentPlayer, 4);
    bots[1]->Death();
    EXPECT_EQ(UI_PlayerCount::Instance().CurrentPlayer, 3);
    // Started after the death on purpose: the start must pass over a bot that is already dead.
    mission->StartGame();
    EXPECT_TRUE(bots[0]->IsStartFind());
    EXPECT_FALSE(bots[1]->IsStartFind()) << "the dead bot stays out";
}

// --- start and win ----------------------------------------------------------------------

TEST_F(MissionTest, StartGameSetsMonstersHuntingOpensTheDoorAndRunsTheTimer) {
    RecordingMonster& monster = MakeMonster();
    auto& door = engine::GameObject::Create("Door").AddComponent<Door>();
    // The type of door that is expected to vanish at the start of the game.
    door.Type = GameEnum::DoorType::Hidden;
    StartLevel();
    mission->StartGame();
    // The full list, so an extra call to the monster during the start would fail as well.
    EXPECT_EQ(monster.calls, std::vector<std::string>{"StartFind"});
    EXPECT_FALSE(door.gameObject().activeSelf());
    EXPECT_TRUE(UI_TimerGame::Instance().IsRunning());
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, 90);
}

TEST_F(MissionTest, LoadsDeliveredAtOnceNoticeEachItemThenSuccessThenClear) {
    MakePlayer(5);
    StartLevel();
    // One list shared by callbacks of the target and of the carrier, which is what lets the test
    // compare their order.
    std::vector<std::string> order;
    // The count is read inside the callback: "Collect1" for the first item shows that it is raised
    // before the listeners are told.
    target->CollectItemCallback.Add([&] { order.push_back("Collect" + std::to_string(target->IndexItem())); });
    target->SuccessCallback.Add([&] { order.push_back("Success"); });
    carrier->CatchCallback.Add([&](GameEnum::CatchType t) {
        // The catches report through the same callback; only the clearing matters here.
        if (t == GameEnum::CatchType::Clear) order.push_back("Clear");
    });
    Carry(0, 2);
    carrier->Deliver();
    // 2 and then 3 make the five of MaxItem, so "Success" falls inside the second delivery, after
    // its last item and before its "Clear".
    Carry(2, 3);
    carrier->Deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"Collect1", "Collect2", "Clear", "Collect3", "Collect4", "Collect5",
                                               "Success", "Clear"}));
    EXPECT_EQ(UI_MissionCollect::Instance().CurrentItem, 5);
}

TEST_F(MissionTest, TheWinPausesTheTimerForTwoSecondsOfCelebrationThenCallsTheEnd) {
    RecordingMonster& monster = MakeMonster();
    MakePlayer(5);
    StartLevel();
    mission->StartGame();
    int wins = 0;
    mission->WinCallback.Add([&] {
        ++wins;
        // Checked inside the callback, since a look after the run could not tell whether the
        // camera went before or after the end was called. The count of wins below proves that this
        // line ran.
        EXPECT_FALSE(cameraWin->activeSelf()) << "the celebration camera is gone when the end opens";
    });
    RunSeconds(3.f);
    Carry(0, 5);
    carrier->Deliver();
    // Kept from the moment of the win and compared again after five more seconds, to show that the
    // pause outlasts the celebration.
    const int timeLeft = UI_TimerGame::Instance().MaxTime;
    EXPECT_TRUE(UI_TimerGame::Instance().IsPause());
    EXPECT_TRUE(cameraWin->activeSelf());
    EXPECT_FALSE(monster.gameObject().activeSelf());

    // 1.95 s and then 0.1 s put the two-second wait between them: no win yet at 1.95, one by 2.05.
    RunSeconds(1.95f);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(cameraWin->activeSelf());
    RunSeconds(0.1f);
    EXPECT_EQ(wins, 1);
    RunSeconds(3.f);
    EXPECT_EQ(UI_TimerGame::Instance().MaxTime, timeLeft) << "the timer stays paused";
    EXPECT_EQ(wins, 1);
}

TEST_F(MissionTest, TheLastItemDeliveredByABotWinsTheLevel) {
    MakePlayer(5);
    BotAI& bot = MakeBot();
    StartLevel();
    int wins = 0;
    mission->WinCallback.Add([&] { ++wins; });
    // Four from the player leave the fifth to the bot; both deliver to the same target, and the
    // win depends on its total.
    Carry(0, 4);
    carrier->Deliver();
    bot.BotCatch->Catch(Spawned(4));
    bot.BotCatch->OnTriggerEnter(TargetCollider());
    EXPECT_TRUE(mission->IsWin());
    // Just past the two seconds between the winning delivery and the callback.
    RunSeconds(2.1f);
    EXPECT_EQ(wins, 1);
}

TEST_F(MissionTest, DeliveriesAfterTheWinDoNotWinAgain) {
    MakePlayer(5);
    StartLevel();
    int wins = 0;
    mission->WinCallback.Add([&] { ++wins; });
    Carry(0, 5);
    carrier->Deliver();
    // Made by hand, apart from the five the mission spawned, so that a delivery beyond MaxItem is
    // possible at all.
    auto& late = engine::GameObject::Create("LateItem").AddComponent<ItemBase>();
    carrier->Catch(late);
    carrier->Deliver();
    EXPECT_EQ(target->IndexItem(), 6);
    // Well beyond the two seconds of one celebration, so a second win would have been called by
    // now.
    RunSeconds(5.f);
    EXPECT_EQ(wins, 1);
}

TEST_F(MissionTest, TheValentineTableWinsOnceWithoutPausingTheTimer) {
    GameContext::MapId = kValentineMap;
    RecordingMonster& monster = MakeMonster();
    auto& table = engine::GameObject::Create("Table").AddComponent<TableValentine>();
    auto& breakPoint = engine::GameObject::Create("Break");
    breakPoint.transform().SetPosition({3.f, 1.f, 3.f});
    // The place the table uses for its breaking; set before the level starts.
    table.PositionBreak = breakPoint.transform();
    StartLevel();
    ASSERT_EQ(Row().LevelType, GameEnum::LevelType::Action);
    mission->StartGame();
    int wins = 0;
    mission->WinCallback.Add([&] { ++wins; });

    // Called twice in a row: the single "Die", the single glass effect and the single win below
    // show that the second call does nothing.
    mission->TableValentineCrash();
    mission->TableValentineCrash();
    EXPECT_TRUE(cameraWin->activeSelf());
    EXPECT_EQ(monster.calls, (std::vector<std::string>{"StartFind", "Die"}));
    // Here the monster dies but stays in the scene, while a win by delivery switches it off.
    EXPECT_TRUE(monster.gameObject().activeSelf());
    EXPECT_EQ(EffectPool().SpawnedCount(PoolConstants::GlassBreak), 1);
    EXPECT_FALSE(UI_TimerGame::Instance().IsPause());

    // Time since the crash: 3.05 s here, 3.95 s at the check for no win, 4.05 s when the win must
    // have come.
    RunSeconds(3.05f);
    EXPECT_EQ(EffectPool().SpawnedCount(PoolConstants::GlassBreak), 0) << "the glass effect is back after 3 s";
    RunSeconds(0.9f);
    EXPECT_EQ(wins, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(wins, 1) << "2 s of table, 2 s of camera";
    EXPECT_FALSE(cameraWin->activeSelf());
}

TEST_F(MissionTest, ActionLevelsSkipTheCounterKeepTheCheckpointAndClearAttacksOnRebirth) {
    GameContext::MapId = kValentineMap;
    RecordingMonster& monster = MakeMonster();
    auto& door = engine::GameObject::Create("Door").AddComponent<Door>();
    door.Type = GameEnum::DoorType::Hidden;
    StartLevel();
    // The counter's instance is never made on this kind of level, so code that runs here has to
    // ask HasInstance first.
    EXPECT_FALSE(UI_MissionCollect::HasInstance());
    EXPECT_TRUE(player->IsNoCheckPointWhenDie);
    mission->StartGame();
    EXPECT_TRUE(door.gameObject().activeSelf()) << "no door opens in an Action level";
    // Fired directly, without a death before it, so the recorded ClearAttack can only come from
    // the rebirth.
    P_Callback::Instance().PlayerRebornCallback.Invoke();
    EXPECT_EQ(monster.calls, (std::vector<std::string>{"StartFind", "ClearAttack"}));
}

}  // namespace
