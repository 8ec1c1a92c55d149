/*
 * Checks the special event, where one shared advertisement counter is measured against the
 * requirement of each prize. UpdateNumberWatchAds raises and saves the counter, IsCanClaim
 * compares it, and Claim records a prize in Owners. Claim does not look at the counter itself, so
 * the caller has to ask before claiming.
 */
#include "game/save/SpecialEventModels.h"

#include <gtest/gtest.h>

#include <vector>

#include "SaveModelsFixture.h"
#include "engine/core/Log.h"

namespace {

using GameEnum::ItemType;

using SpecialEventModelsTest = SaveModelsTest;

TEST_F(SpecialEventModelsTest, PrizesAreThreeSkinsAtOneFourAndTenAdvertisements) {
    struct Row {
        int id;
        ItemType type;
        int dataId, ads;
    };
    const Row expected[] = {{0, ItemType::Skin, 18, 1}, {1, ItemType::Skin, 19, 4}, {2, ItemType::Skin, 20, 10}};
    const auto& rows = SpecialEventModels::DataList();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Id, expected[i].id);
        EXPECT_EQ(rows[i].ItemType, expected[i].type);
        EXPECT_EQ(rows[i].DataId, expected[i].dataId);
        EXPECT_EQ(rows[i].NumberWatchAds, expected[i].ads);
    }
    // Ids run from 0 to 2, so 3 is the first one without a prize.
    EXPECT_EQ(SpecialEventModels::GetEventConfig(3), nullptr);
}

TEST_F(SpecialEventModelsTest, APrizeIsRecordedOnce) {
    // The counter is still 0 here and prize 1 asks for 4, yet the claim is recorded.
    EXPECT_EQ(WritesDuring([] { SpecialEventModels::Claim(1); }), 1u);
    EXPECT_EQ(WritesDuring([] { SpecialEventModels::Claim(1); }), 0u);
    ASSERT_EQ(SpecialEventModels::GetData().Owners.size(), 1u);
    const SpecialEventOwner* owner = SpecialEventModels::GetOwner(1);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->NumberWatchAds, 4) << "the prize's requirement is copied";
    EXPECT_TRUE(owner->IsClaim);
    EXPECT_TRUE(SpecialEventModels::IsClaim(1));
    EXPECT_FALSE(SpecialEventModels::IsClaim(0));
}

TEST_F(SpecialEventModelsTest, AnUnknownPrizeIsNotRecorded) {
    engine::LogCapture log;
    EXPECT_EQ(WritesDuring([] { SpecialEventModels::Claim(5); }), 0u);
    EXPECT_TRUE(SpecialEventModels::GetData().Owners.empty());
    EXPECT_FALSE(SpecialEventModels::IsCanClaim(5));
    // One error in total: Claim reports the unknown id, and asking IsCanClaim about it adds
    // nothing to the log.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SpecialEventModelsTest, CountingAdvertisementsReachesEachPrizeOnceAndEnds) {
    std::vector<int> givenAt;
    // Runs two advertisements past the last requirement of 10, to show that no prize is given
    // again.
    for (int ad = 1; ad <= 12; ++ad) {
        EXPECT_EQ(WritesDuring([] { SpecialEventModels::UpdateNumberWatchAds(); }), 1u);
        ASSERT_EQ(SpecialEventModels::GetData().NumberWatchAds, ad);
        // what the event screen does after each advertisement
        for (const SpecialEventConfig& prize : SpecialEventModels::DataList()) {
            // Equality gives a prize exactly when its count is reached: at ad 4 only prize 1
            // matches.
            if (!SpecialEventModels::IsClaim(prize.Id) && prize.NumberWatchAds == ad) {
                EXPECT_TRUE(SpecialEventModels::IsCanClaim(prize.Id));
                SpecialEventModels::Claim(prize.Id);
                givenAt.push_back(ad);
            }
        }
        // Asked after the claims of this round, so at ad 10 the third prize is already recorded.
        EXPECT_EQ(SpecialEventModels::IsEndClaimReward(), ad >= 10) << ad;
    }
    EXPECT_EQ(givenAt, (std::vector<int>{1, 4, 10}));
}

TEST_F(SpecialEventModelsTest, IsCanClaimComparesTheSharedCounter) {
    EXPECT_FALSE(SpecialEventModels::IsCanClaim(0));
    // Four is enough for the prizes asking 1 and 4, the second by an exact match, but not for the
    // one asking 10.
    SpecialEventModels::GetData().NumberWatchAds = 4;
    EXPECT_TRUE(SpecialEventModels::IsCanClaim(0));
    EXPECT_TRUE(SpecialEventModels::IsCanClaim(1));
    EXPECT_FALSE(SpecialEventModels::IsCanClaim(2));
}

}  // namespace
