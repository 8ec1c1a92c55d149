/*
 * Plays a prank level from the first frame to its end: the player takes the item, reaches the
 * finish, and the throw either hits the target and wins or brings the item back. The tests steer
 * the level through the helpers of the fixture and let frames run in between. They judge it by the
 * record of calls to the family, the sounds asked for, the counters of wins and returned items,
 * and the state of the scene. Reading the family's record with TakeCalls also empties it, so each
 * check sees just what happened since the last one.
 */
#include "game/play/LevelPrank.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "PrankFixture.h"
#include "engine/pool/PoolManager.h"

namespace playertest {
namespace {

using GameEnum::BodyType;
using Calls = std::vector<std::string>;

class LevelPrankTest : public PrankFixture {
protected:
    // Counts requests for one sound since the record began, so a repeated effect shows up as 2 and
    // not merely as present.
    int Asked(const std::string& sound) const {
        const std::vector<std::string> all = SoundsAsked();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    // The flying copies out in the level.
    std::vector<ItemThrow*> Thrown() const {
        // Plain pointers to components the engine owns: ask again after frames have run, since a
        // copy may be gone by then.
        std::vector<ItemThrow*> out;
        for (ItemThrow* t : engine::FindObjectsOfType<ItemThrow>()) out.push_back(t);
        return out;
    }
};

TEST_F(LevelPrankTest, FirstFramePlacesThePlayerAndFindsTheItemAndTheFinish) {
    // One frame has to pass first, as the level does its setup there; the other tests begin the
    // same way.
    Frames(1);
    EXPECT_EQ(prank->ItemClaim.Get(), item.Get());
    EXPECT_EQ(prank->ThrowFinish.Get(), finish.Get());
    EXPECT_EQ(finish->Target.Get(), &target->transform());
    EXPECT_LT(glm::distance(Position(), babyPosition->position()), 0.05f);
    EXPECT_EQ(controller->CurrentCheckPoint.Get(), babyPosition.Get());
}

TEST_F(LevelPrankTest, TakingTheItemSendsTheFollowersAndMakesTheCatchersCry) {
    Frames(1);
    TakeItem();
    ASSERT_TRUE(hand->IsHasItemOnHand());
    // The item itself hangs on the hand, at zero offset, with its collider off while it is
    // carried.
    EXPECT_EQ(item->transform().parent(), hand->ThrowPoint.Get());
    EXPECT_EQ(item->transform().localPosition(), glm::vec3(0.f));
    EXPECT_FALSE(item->Box->enabled());
    EXPECT_FALSE(itemEffect->activeSelf());
    EXPECT_EQ(Asked("sfx_claim_item"), 1);
    // The lists are compared in order, so the order in which the family is called is part of the
    // check.
    EXPECT_EQ(TakeCalls(), (Calls{"Dad Follow", "Mum Follow", "Granny CatchNoFollow"}));
    EXPECT_TRUE(pathDraw->IsDrawPath()) << "the way to the finish is drawn";
}

TEST_F(LevelPrankTest, TheFinishWantsTheItemInHand) {
    Frames(1);
    ReachFinish();
    // Without the item the finish neither completes nor hides, and the player keeps the controls,
    // so coming back with the item still works.
    EXPECT_FALSE(finish->IsFinish());
    EXPECT_TRUE(finish->gameObject().activeSelf());
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(LevelPrankTest, AThrowThatHitsWinsOnceAndTheFamilyCries) {
    Frames(1);
    TakeItem();
    // Drops the calls made when the item was taken, so that the next read holds the finish alone.
    TakeCalls();
    // Put into the box on purpose: the finish must undo the change, which could not be seen on a
    // normal body.
    controller->CharacterBody->ChangeBody(BodyType::CardBoard);
    ReachFinish();
    // At the finish: the body again, held, no controls, the family ended, the spot gone.
    EXPECT_TRUE(finish->IsFinish());
    EXPECT_FALSE(finish->gameObject().activeSelf());
    EXPECT_FALSE(body->IsChangeBody());
    EXPECT_TRUE(character->isStop);
    EXPECT_FALSE(ControlsShown());
    EXPECT_EQ(TakeCalls(), (Calls{"Dad EndGame", "Mum EndGame", "Granny EndGame"}));
    // the hand has not let go yet: the animation does that
    EXPECT_TRUE(hand->IsHasItemOnHand());
    EXPECT_TRUE(Thrown().empty());

    // The limit keeps a throw that never happens from hanging the test; RunUntil then answers
    // false and the ASSERT ends it.
    ASSERT_TRUE(engine.RunUntil([&] { return !hand->IsHasItemOnHand(); }, 120));
    EXPECT_EQ(Asked("sfx_throw"), 1);
    ASSERT_TRUE(engine.RunUntil([&] { return wins > 0; }, 180)) << "the throw never reached the target";
    EXPECT_EQ(Asked("sfx_glass_break"), 1);
    EXPECT_EQ(engine::PoolManager::Get(Pellan::PoolUtils::POOL_KEY).SpawnedCount("Fx_Hit"), 1);
    EXPECT_TRUE(TakeCalls().empty()) << "the family cries 0.3 s after the hit";
    // Passes the 0.3 s delay with 0.05 s to spare.
    RunSeconds(0.35f);
    EXPECT_EQ(TakeCalls(), (Calls{"Dad Cry", "Mum Cry", "Granny Cry"}));
    EXPECT_EQ(Asked("sfx_baby_smile"), 1);
    EXPECT_EQ(animator->gameObject().transform().localEulerAngles().y, 180.f);

    // The copy touches the target again: no second win.
    ASSERT_EQ(Thrown().size(), 1u);
    for (ItemThrow* flying : Thrown()) {
        // Two frames far away end the first contact; putting the copy back on the target then
        // makes a new one, which a win without a guard would count again.
        flying->transform().SetPosition({0.f, 5.f, 20.f});
        Frames(2);
        flying->transform().SetPosition(target->transform().position());
        Frames(2);
    }
    // Time enough for a late second win, a cry or a returned item to show up before the counters
    // are read.
    RunSeconds(3.5f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Asked("sfx_glass_break"), 1);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(itemsBack, 0);
}

// A throw that cannot win gives the item back where it lay, and the finish takes the player again.
TEST_F(LevelPrankTest, AMissedThrowBringsTheItemBackForAnotherTry) {
    // a wall between the finish and the target, higher than any throw
    auto& wall = Point("Wall", {0.f, 4.f, 9.f});
    // Centred at height 4 and 8 high, the wall stands from 0 to 8, and it is 10 wide across the
    // line of the throw.
    wall.AddComponent<engine::BoxCollider>().size = {10.f, 8.f, 0.5f};
    Frames(1);
    // Read before the item is taken, because taking it moves it onto the hand.
    const glm::vec3 lay = item->transform().position();
    TakeItem();
    ReachFinish();
    ASSERT_TRUE(engine.RunUntil([&] { return !hand->IsHasItemOnHand(); }, 120));
    ASSERT_EQ(Thrown().size(), 1u);
    ASSERT_TRUE(engine.RunUntil([&] { return itemsBack > 0; }, 60 * 10)) << "the throw never ended";
    Frames(1);
    EXPECT_TRUE(Thrown().empty()) << "the missed copy is gone";
    EXPECT_EQ(wins, 0);
    // Back where it lay, lit, to be taken; the finish is open and the player can walk.
    ASSERT_TRUE(prank->ItemClaim);
    // ItemClaim now points to another object than the one the level began with, so the checks
    // below go through the level and not through `item`.
    EXPECT_NE(prank->ItemClaim.Get(), item.Get());
    EXPECT_LT(glm::distance(prank->ItemClaim->transform().position(), lay), 1e-4f);
    EXPECT_TRUE(prank->ItemClaim->gameObject().activeInHierarchy());
    EXPECT_TRUE(prank->ItemClaim->Effect->activeSelf());
    EXPECT_TRUE(finish->gameObject().activeSelf());
    EXPECT_FALSE(finish->IsFinish());
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(character->isStop);

    // Clears whatever the finish and the miss have recorded; what follows must come from the
    // second taking alone.
    TakeCalls();
    TakeItem();
    EXPECT_TRUE(hand->IsHasItemOnHand());
    EXPECT_EQ(TakeCalls(), (Calls{"Dad Follow", "Mum Follow", "Granny CatchNoFollow"}));
    // and once more: the wall gone, the second throw wins
    engine::Destroy(wall);
    ReachFinish();
    ASSERT_TRUE(engine.RunUntil([&] { return wins > 0; }, 300));
    // Counts both tries, the missed one and the winning one.
    EXPECT_EQ(prank->Throws(), 2);
}

TEST_F(LevelPrankTest, AThrowBySpeedOutOfReachThrowsNothingAndTheItemComesBackASecondLater) {
    item->LaunchType = GameEnum::LaunchType::VelocitiesBySpeed;
    // On the level the longest throw is s²/g = 9 / 9.81 = 0.92 m.
    hand->LaunchSpeed = 3.f;  // reaches a metre at most; the target is six away
    Frames(1);
    TakeItem();
    ReachFinish();
    ASSERT_TRUE(engine.RunUntil([&] { return !hand->IsHasItemOnHand(); }, 120));
    Frames(2);
    EXPECT_TRUE(Thrown().empty());
    EXPECT_EQ(hand->LastVelocity(), glm::vec3(0.f));
    // The try counts although nothing flew.
    EXPECT_EQ(prank->Throws(), 1);
    // Both no item and an inactive one mean "not back yet"; the pointer is tested first, so an
    // empty one is not followed.
    EXPECT_FALSE(prank->ItemClaim && prank->ItemClaim->gameObject().activeInHierarchy());
    RunSeconds(LevelPrank::ItemBackDelay + 0.1f);
    EXPECT_EQ(itemsBack, 1);
    EXPECT_TRUE(prank->ItemClaim && prank->ItemClaim->gameObject().activeInHierarchy());
    EXPECT_TRUE(finish->gameObject().activeSelf());
}

struct BoxCase {
    const char* name;
    bool isBoxActive;
    // Whether the player is expected to be a box after each release before the finish.
    bool cardboardWhileLetGo;
};

// The base fixture is a plain one, so the parameter comes in through WithParamInterface, which
// TEST_P needs for GetParam.
class LevelPrankJoystickTest : public LevelPrankTest, public ::testing::WithParamInterface<BoxCase> {};

// The second touch hides the pointing hand; with the box rule on, the player is a box whenever
// the joystick is let go, until the finish is reached.
TEST_P(LevelPrankJoystickTest, TouchesAndTheCardboardBox) {
    const BoxCase c = GetParam();
    // Set ahead of the first frame, so the rule already holds when the level starts.
    prank->IsBoxActive = c.isBoxActive;
    Frames(1);
    Touch();
    EXPECT_TRUE(touchHand->activeSelf()) << "the first touch leaves the hand up";
    EXPECT_FALSE(body->IsChangeBody());
    LetGo();
    EXPECT_EQ(body->IsChangeBody(), c.cardboardWhileLetGo);
    Touch();
    EXPECT_FALSE(touchHand->activeSelf());
    EXPECT_FALSE(body->IsChangeBody());
    LetGo();
    EXPECT_EQ(body->IsChangeBody(), c.cardboardWhileLetGo);
    // Two touches and two releases give 2: releases are not counted.
    EXPECT_EQ(prank->TouchCount(), 2);

    // A third touch unfolds the box, so the player arrives at the finish in the normal body and
    // the release after it is the one being tested.
    Touch();
    TakeItem();
    ReachFinish();
    EXPECT_FALSE(body->IsChangeBody());
    LetGo();
    EXPECT_FALSE(body->IsChangeBody()) << "after the finish the box stays folded";

    // the end popups take the joystick's listeners away
    LevelPrank::ResetJoystick();
    EXPECT_TRUE(joystick->TouchBeganCallback.Empty());
    EXPECT_TRUE(joystick->TouchReleasedCallback.Empty());
}

INSTANTIATE_TEST_SUITE_P(Prank, LevelPrankJoystickTest,
                         ::testing::Values(BoxCase{"BoxRuleOn", true, true}, BoxCase{"BoxRuleOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPrankTest, ARebirthWithTheItemSendsTheFollowersAgainTwoSecondsLater) {
    Frames(1);
    TakeItem();
    TakeCalls();
    controller->Death();
    RunSeconds(2.5f);
    controller->Reborn();
    // 1.9 s and then 0.2 s more close in on the delay from both sides: nothing yet at 1.9, sent by
    // 2.1. Granny, who does not follow, is not called again.
    RunSeconds(1.9f);
    EXPECT_TRUE(TakeCalls().empty());
    RunSeconds(0.2f);
    EXPECT_EQ(TakeCalls(), (Calls{"Dad Follow", "Mum Follow"}));
}

TEST_F(LevelPrankTest, ARebirthWithoutTheItemSendsNobody) {
    Frames(1);
    controller->Death();
    RunSeconds(2.5f);
    controller->Reborn();
    // Longer than the two seconds a sending would take, so an empty record means that none was
    // planned.
    RunSeconds(2.5f);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(pathDraw->IsDrawPath());
}

}  // namespace
}  // namespace playertest
