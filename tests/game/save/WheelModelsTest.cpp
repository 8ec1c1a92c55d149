/*
 * Checks the wheel's prize table, its milestone rewards and the saved spin state. Prize rows can
 * be changed at run time through GetConfig or DataList and are shared by the whole process, while
 * spins and claimed milestones live in the save record. The fixture therefore has to look after
 * both: the base class renews the record, and this one restores the table.
 */
#include "game/save/WheelModels.h"

#include <gtest/gtest.h>

#include "SaveModelsFixture.h"

namespace {

using GameEnum::ItemType;

class WheelModelsTest : public SaveModelsTest {
protected:
    void SetUp() override {
        SaveModelsTest::SetUp();
        // Takes a copy of the rows. Holding a reference instead would follow the changes it is
        // meant to undo.
        _prizes = WheelModels::DataList();
    }
    // the wheel screen may rewrite prize rows; put them back for the next test
    void TearDown() override { WheelModels::DataList() = _prizes; }

private:
    std::vector<WheelConfig> _prizes;
};

TEST_F(WheelModelsTest, PrizesAndMilestonesAreTheDesignedTables) {
    struct Prize {
        int id;
        ItemType type;
        int amount;
    };
    const Prize prizes[] = {
        {0, ItemType::Skin, 1}, {1, ItemType::Gold, 500},  {2, ItemType::Diamond, 1}, {3, ItemType::Diamond, 5},
        {4, ItemType::Box, 1},  {5, ItemType::Gold, 1000}, {6, ItemType::Diamond, 3}, {7, ItemType::Gold, 2000},
    };
    const auto& rows = WheelModels::DataList();
    ASSERT_EQ(rows.size(), std::size(prizes));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Id, prizes[i].id);
        EXPECT_EQ(rows[i].Type, prizes[i].type);
        EXPECT_EQ(rows[i].Amount, prizes[i].amount);
        // Holds only for untouched rows, so it relies on earlier tests having put the table back.
        EXPECT_EQ(rows[i].DataTemp, 0);
    }

    struct Milestone {
        int id;
        ItemType type;
        int data, spins;
    };
    const Milestone milestones[] = {
        {0, ItemType::Skin, 13, 3},
        {1, ItemType::Gold, 5000, 6},
        {2, ItemType::Diamond, 20, 10},
    };
    const auto& rewards = WheelModels::RewardDataList();
    ASSERT_EQ(rewards.size(), std::size(milestones));
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rewards[i].Id, milestones[i].id);
        EXPECT_EQ(rewards[i].Type, milestones[i].type);
        EXPECT_EQ(rewards[i].Data, milestones[i].data);
        EXPECT_EQ(rewards[i].NumberSpin, milestones[i].spins);
    }
}

TEST_F(WheelModelsTest, APrizeRowRewrittenByTheWheelIsSeenByEveryone) {
    // The pointer leads into the table itself, so the two writes below show up in later lookups by
    // id and by index.
    WheelConfig* prize = WheelModels::GetConfig(4);
    ASSERT_NE(prize, nullptr);
    prize->Type = ItemType::Diamond;
    prize->DataTemp = 3;
    EXPECT_EQ(WheelModels::DataList()[4].Type, ItemType::Diamond);
    EXPECT_EQ(WheelModels::GetConfig(4)->DataTemp, 3);
    EXPECT_EQ(WheelModels::GetConfig(8), nullptr);
}

TEST_F(WheelModelsTest, MilestoneLookups) {
    ASSERT_NE(WheelModels::GetReward(ItemType::Skin), nullptr);
    EXPECT_EQ(WheelModels::GetReward(ItemType::Skin)->Data, 13);
    EXPECT_EQ(WheelModels::GetReward(ItemType::Gold)->Id, 1);
    // Box occurs among the prizes but not among the milestones, so a lookup by type can come back
    // null.
    EXPECT_EQ(WheelModels::GetReward(ItemType::Box), nullptr);
    ASSERT_NE(WheelModels::GetRewardById(2), nullptr);
    EXPECT_EQ(WheelModels::GetRewardById(2)->Type, ItemType::Diamond);
    EXPECT_EQ(WheelModels::GetRewardById(3), nullptr);
}

TEST_F(WheelModelsTest, SpinStateChangesSave) {
    EXPECT_EQ(WritesDuring([] { WheelModels::AddNumberWheel(); }), 1u);
    WheelModels::AddNumberWheel();
    EXPECT_EQ(WheelModels::GetData().NumberWheel, 2);

    // Despite its name this is a setter: it stores its argument as IsCanSpin and saves, for false
    // as well as for true.
    EXPECT_EQ(WritesDuring([] { WheelModels::CanSpin(true); }), 1u);
    EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
    EXPECT_EQ(WritesDuring([] { WheelModels::CanSpin(false); }), 1u);
    EXPECT_FALSE(WheelModels::GetData().IsCanSpin);
}

TEST_F(WheelModelsTest, AMilestoneIsClaimedOnceAndSavedOnce) {
    EXPECT_FALSE(WheelModels::IsClaimWheelReward(1));
    // Both claims fall under one count, so the second must neither write nor add an entry. No spin
    // has been made although milestone 1 asks for 6, so checking the number of spins is left to
    // the caller.
    EXPECT_EQ(WritesDuring([] {
                  WheelModels::ClaimWheelReward(1);
                  WheelModels::ClaimWheelReward(1);
              }),
              1u);
    EXPECT_EQ(WheelModels::GetData().WheelRewardOwners, std::vector<int>{1});
    EXPECT_TRUE(WheelModels::IsClaimWheelReward(1));
    EXPECT_FALSE(WheelModels::IsClaimWheelReward(0));
}

}  // namespace
