/*
 * Exercises the way of an item from the ground to a carrier's carry points and on to a target's
 * slots, or back to the ground. Most tests call Catch, Deliver and Release directly on a started
 * level, then compare parents, flags, counters and the recorded notices. Two tests go through
 * physics contacts instead, moving the carriers onto items and running frames. Players and targets
 * with special sizes are made before StartLevel, and items are reached through Spawned once the
 * level has started.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "tests/game/play/PlayFixture.h"

namespace {

using namespace playtest;
using GameEnum::CatchType;
using GameEnum::ItemCatchType;

// Compares component by component with a tolerance of 1e-4, since changing parents recomputes
// local and world positions and can leave small rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class P_CatchTest : public PlayFixture {
protected:
    std::vector<CatchType> carrierNotices;
    std::vector<ItemCatchType> itemNotices;

    // Call it after StartLevel, because it subscribes to the items that exist at that moment.
    // Notices sent before the call are not recorded, which some tests use to ignore their own
    // preparation.
    void Listen() {
        carrier->CatchCallback.Add([this](CatchType t) { carrierNotices.push_back(t); });
        for (auto& item : mission->SpawnedItems())
            item->ItemCatchCallback.Add([this](ItemCatchType t) { itemNotices.push_back(t); });
    }
};

TEST_F(P_CatchTest, PickUpHangsItemsOnTheCarryPointsInOrderAsCarriedBodies) {
    MakeSoundManager();
    StartLevel({.physics = true});
    Listen();
    carrier->Catch(Spawned(0));
    carrier->Catch(Spawned(1));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ItemBase& item = Spawned(i);
        EXPECT_TRUE(item.IsCatch());
        EXPECT_EQ(item.transform().parent(), carrier->PointList[i].Get());
        EXPECT_TRUE(Near(item.transform().localPosition(), glm::vec3(0.f)));
        const auto* body = item.gameObject().GetComponent<engine::Rigidbody>();
        // A carried body must follow its carry point, so it is kinematic and free of gravity, and
        // its collider is a trigger so that it does not push things around.
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(body->useGravity);
        EXPECT_TRUE(item.gameObject().GetComponent<engine::BoxCollider>()->isTrigger);
    }
    EXPECT_EQ(carrierNotices, (std::vector<CatchType>{CatchType::Catch, CatchType::Catch}));
    EXPECT_EQ(itemNotices, (std::vector<ItemCatchType>{ItemCatchType::Catch, ItemCatchType::Catch}));
    EXPECT_EQ(SoundsAsked(), (std::vector<std::string>{"sfx_claim_item", "sfx_claim_item"}));
    EXPECT_EQ(EffectPool().SpawnedCount(PoolConstants::ClaimItem), 2);
    RunSeconds(1.1f);
    EXPECT_EQ(EffectPool().SpawnedCount(PoolConstants::ClaimItem), 0) << "the claim effect goes back after 1 s";
}

TEST_F(P_CatchTest, AFullCarrierLeavesTheItemLying) {
    // One carry point means room for one item, so the second Catch below must be refused without a
    // notice.
    MakePlayer(1);
    StartLevel();
    Listen();
    carrier->Catch(Spawned(0));
    carrier->Catch(Spawned(1));
    EXPECT_FALSE(Spawned(1).IsCatch());
    EXPECT_EQ(carrier->ItemCatchList().size(), 1u);
    EXPECT_EQ(carrierNotices.size(), 1u);
}

TEST_F(P_CatchTest, DeliveryPutsTheLoadOnTheSlotsInPickUpOrder) {
    MakeSoundManager();
    StartLevel();
    Listen();
    // An odd scale on one item shows that delivery sets the local scale back to 1 and does not
    // just keep what was there.
    Spawned(2).transform().SetLocalScale(glm::vec3(3.f));
    // The pick-up order 2, 0, 1 differs from the spawn order, so slots filled by spawn index would
    // fail the loop below.
    for (std::size_t i : {2u, 0u, 1u}) carrier->Catch(Spawned(i));
    carrier->Deliver();
    const std::size_t order[] = {2, 0, 1};
    for (std::size_t slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const ItemBase& item = Spawned(order[slot]);
        EXPECT_TRUE(item.IsComplete());
        EXPECT_TRUE(item.IsCatch()) << "a delivered item still counts as held";
        EXPECT_EQ(item.transform().parent(), target->BlockPointList[slot].Get());
        EXPECT_TRUE(Near(item.transform().localPosition(), glm::vec3(0.f)));
        EXPECT_TRUE(Near(item.transform().localScale(), glm::vec3(1.f)));
    }
    EXPECT_EQ(target->IndexItem(), 3);
    EXPECT_TRUE(carrier->ItemCatchList().empty());
    EXPECT_EQ(carrier->Index(), 0);
    EXPECT_EQ(carrierNotices.back(), CatchType::Clear);
    EXPECT_EQ(SoundsAsked().back(), "sfx_put_item");
}

TEST_F(P_CatchTest, EnteringTheTargetEmptyHandedDoesNothing) {
    MakeSoundManager();
    StartLevel();
    Listen();
    int collected = 0;
    // Counts collect notices from the target, to show that an empty delivery is not announced
    // there either.
    target->CollectItemCallback.Add([&] { ++collected; });
    carrier->Deliver();
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(target->IndexItem(), 0);
    EXPECT_TRUE(carrierNotices.empty());
    EXPECT_TRUE(SoundsAsked().empty());
}

TEST_F(P_CatchTest, ADeliveredItemIsNotPickedUpAgain) {
    StartLevel();
    carrier->Catch(Spawned(0));
    carrier->Deliver();
    // Listening starts after the first pick-up and delivery, so both lists hold notices from the
    // second Catch alone and must stay empty.
    Listen();
    carrier->Catch(Spawned(0));
    EXPECT_TRUE(carrier->ItemCatchList().empty());
    EXPECT_EQ(Spawned(0).transform().parent(), target->BlockPointList[0].Get());
    EXPECT_TRUE(carrierNotices.empty());
    EXPECT_TRUE(itemNotices.empty());
}

TEST_F(P_CatchTest, ReleaseDropsTheLoadWhereItHangs) {
    StartLevel({.physics = true});
    Listen();
    carrier->Catch(Spawned(0));
    carrier->Catch(Spawned(1));
    // Read before Release, while the item still hangs on its carry point. Release clears the
    // parent, and the world position has to survive that.
    const glm::vec3 hanging = Spawned(1).transform().position();
    carrier->Release();
    // Release sends one notice per item, unlike Deliver, whose last notice is Clear.
    EXPECT_EQ(carrierNotices,
              (std::vector<CatchType>{CatchType::Catch, CatchType::Catch, CatchType::Release, CatchType::Release}));
    EXPECT_EQ(itemNotices, (std::vector<ItemCatchType>{ItemCatchType::Catch, ItemCatchType::Catch,
                                                       ItemCatchType::Release, ItemCatchType::Release}));
    EXPECT_EQ(carrier->Index(), 0);
    const ItemBase& item = Spawned(1);
    EXPECT_FALSE(item.IsCatch());
    EXPECT_EQ(item.transform().parent(), nullptr);
    EXPECT_TRUE(Near(item.transform().position(), hanging));
    EXPECT_TRUE(item.gameObject().GetComponent<engine::Rigidbody>()->useGravity);
    EXPECT_FALSE(item.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(item.gameObject().GetComponent<engine::BoxCollider>()->isTrigger);
}

// The whole road through the physics: walking into an item picks it up, walking into the
// target delivers it.
TEST_F(P_CatchTest, TouchingAnItemAndThenTheTargetDeliversIt) {
    MakePlayer(3, true);
    MakeTarget(10, {0.f, 0.f, 40.f}, true);
    StartLevel({.physics = true});
    ItemBase& item = Spawned(0);
    // Moving the player onto the item makes the colliders overlap. The frames that follow let the
    // physics step report the contact, which leads to the pick-up without a direct call to Catch.
    player->transform().SetPosition(item.transform().position());
    engine.RunFrames(3);
    ASSERT_TRUE(item.IsCatch());
    EXPECT_EQ(carrier->ItemCatchList().size(), 1u);
    player->transform().SetPosition(target->transform().position());
    engine.RunFrames(3);
    EXPECT_TRUE(item.IsComplete());
    EXPECT_EQ(target->IndexItem(), 1);
}

TEST_F(P_CatchTest, ATargetWithoutAFreeSlotStillCountsTheItem) {
    // One slot for two items: the first takes it and the second finds none. Both are still
    // complete and counted, so IndexItem reads 2 and can exceed the number of slots.
    MakeTarget(1);
    StartLevel();
    carrier->Catch(Spawned(0));
    carrier->Catch(Spawned(1));
    carrier->Deliver();
    EXPECT_EQ(target->IndexItem(), 2);
    EXPECT_TRUE(Spawned(1).IsComplete());
    EXPECT_FALSE(Spawned(1).gameObject().activeSelf()) << "put away rather than left on the carrier";
}

}  // namespace

namespace {

using namespace playtest;

class TwoCarriersTest : public PlayFixture {};

// Both step into the item's trigger in the same physics step: the first contact takes it,
// the second finds it held.
TEST_F(TwoCarriersTest, TheFirstOfTwoCarriersInOneFrameTakesTheItem) {
    MakePlayer(3, true);
    BotAI& bot = MakeBot(3, {0.f, 0.f, -20.f}, true);
    StartLevel({.physics = true});
    int catches = 0;
    // Both carriers raise the same counter, so a double pick-up would show as 2 whichever of them
    // came first.
    carrier->CatchCallback.Add([&](GameEnum::CatchType) { ++catches; });
    bot.BotCatch->CatchCallback.Add([&](GameEnum::CatchType) { ++catches; });
    ItemBase& item = Spawned(0);
    const glm::vec3 at = item.transform().position();
    // The carriers stand 0.3 to either side of the item, so neither has a head start in reaching
    // its trigger.
    player->transform().SetPosition(at + glm::vec3(0.3f, 0.f, 0.f));
    bot.transform().SetPosition(at - glm::vec3(0.3f, 0.f, 0.f));
    engine.RunFrames(3);
    ASSERT_TRUE(item.IsCatch());
    EXPECT_EQ(catches, 1);
    // The sum is checked because the order of the two contacts is not fixed here: either carrier
    // may hold the item, but not both.
    EXPECT_EQ(carrier->ItemCatchList().size() + bot.BotCatch->ItemCatchList().size(), 1u);
    EXPECT_EQ(mission->TotalItemBotClaim(), 1);
    EXPECT_EQ(mission->TotalItemPlayerCatch(), 1);
}

}  // namespace
