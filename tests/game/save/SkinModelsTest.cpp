/*
 * Checks the skin catalogue and the ways a skin becomes owned, equipped or offered. Buy and
 * WatchAds both work on one owner entry per skin, where IsClaim decides ownership and
 * NumberWatchAds only counts; EquipId is kept apart from both. GetSkinWatchAds and GetSkinRandom
 * read those entries to leave out what is already owned. The random pick takes its generator from
 * the caller, so a seed fixes its results.
 */
#include "game/save/SkinModels.h"

#include <gtest/gtest.h>

#include <set>

#include "SaveModelsFixture.h"
#include "engine/core/Log.h"

namespace {

using SkinModelsTest = SaveModelsTest;

TEST_F(SkinModelsTest, CatalogueHasSkinZeroFreeAndTwentyForOneAdvertisementOrFiveDiamonds) {
    const auto& rows = SkinModels::DataList();
    ASSERT_EQ(rows.size(), 21u);
    for (int id = 0; id <= 20; ++id) {
        SCOPED_TRACE(id);
        const SkinConfig& row = rows[id];
        EXPECT_EQ(row.Id, id);
        EXPECT_EQ(row.NumberWatchAds, id == 0 ? 0 : 1);
        EXPECT_EQ(row.Diamond, id == 0 ? 0 : 5);
        EXPECT_FALSE(row.IsEvent);
        // Compares addresses: GetConfig must return the catalogue's own row, not a copy of it.
        EXPECT_EQ(SkinModels::GetConfig(id), &row);
    }
    EXPECT_EQ(SkinModels::GetConfig(21), nullptr);
    EXPECT_EQ(SkinModels::GetConfig(-1), nullptr);
}

TEST_F(SkinModelsTest, BuyOwnsAndEquipsAndKeepsTheAdvertisementCount) {
    EXPECT_GT(WritesDuring([] { SkinModels::Buy(7); }), 0u);
    const SkinOwner* owner = SkinModels::GetOwner(7);
    ASSERT_NE(owner, nullptr);
    // The count stays 0 for a bought skin, so a count below the catalogue's requirement does not
    // mean the skin is unowned.
    EXPECT_EQ(owner->NumberWatchAds, 0);
    EXPECT_TRUE(owner->IsClaim);
    EXPECT_TRUE(SkinModels::IsBuy(7));
    EXPECT_EQ(SkinModels::GetData().EquipId, 7);

    // a skin with an unfinished advertisement count keeps it when bought
    SkinModels::GetData().Owners.push_back({9, 3, false});
    // Three advertisements counted, not yet claimed. Buy has to find this entry and claim it;
    // adding a new one would lose the 3.
    SkinModels::Buy(9);
    EXPECT_EQ(SkinModels::GetOwner(9)->NumberWatchAds, 3);
    EXPECT_TRUE(SkinModels::IsBuy(9));

    // buying an owned skin again only re-equips it
    const auto ownersBefore = SkinModels::GetData().Owners.size();
    EXPECT_GT(WritesDuring([] { SkinModels::Buy(7); }), 0u);
    EXPECT_EQ(SkinModels::GetData().Owners.size(), ownersBefore);
    EXPECT_EQ(SkinModels::GetData().EquipId, 7);
    EXPECT_EQ(SkinModels::GetOwner(7)->NumberWatchAds, 0);
}

TEST_F(SkinModelsTest, OneAdvertisementUnlocksASkinWithoutEquippingIt) {
    // Sets a known equipped skin first, so the check below can tell that WatchAds left it alone.
    SkinModels::Equip(0);
    // The new count and the claim go out in the same write.
    EXPECT_EQ(WritesDuring([] { SkinModels::WatchAds(5); }), 1u);
    const SkinOwner* owner = SkinModels::GetOwner(5);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->NumberWatchAds, 1);
    EXPECT_TRUE(owner->IsClaim);
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);

    // watching again for an owned skin still counts and keeps it owned
    SkinModels::WatchAds(5);
    EXPECT_EQ(SkinModels::GetOwner(5)->NumberWatchAds, 2);
    EXPECT_TRUE(SkinModels::IsBuy(5));
    EXPECT_EQ(SkinModels::GetData().Owners.size(), 1u);
}

TEST_F(SkinModelsTest, WatchAdsForAnUnknownSkinIsReportedAndChangesNothing) {
    engine::LogCapture log;
    EXPECT_EQ(WritesDuring([] { SkinModels::WatchAds(42); }), 0u);
    EXPECT_TRUE(SkinModels::GetData().Owners.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SkinModelsTest, EquipDoesNotCheckOwnership) {
    // The id is stored and saved with no owner entry behind it, so a caller that cares about
    // ownership must ask IsBuy first.
    EXPECT_EQ(WritesDuring([] { SkinModels::Equip(12); }), 1u);
    EXPECT_EQ(SkinModels::GetData().EquipId, 12);
    EXPECT_FALSE(SkinModels::IsBuy(12));
}

TEST_F(SkinModelsTest, GetSkinWatchAdsIsTheFirstUnownedOneAdvertisementSkin) {
    // skin 0 needs no advertisement, so it is never the answer
    ASSERT_NE(SkinModels::GetSkinWatchAds(), nullptr);
    EXPECT_EQ(SkinModels::GetSkinWatchAds()->Id, 1);
    for (int id = 1; id <= 5; ++id) SkinModels::Buy(id);
    SkinModels::GetData().Owners.push_back({6, 0, false});  // progress, not owned
    // An entry alone does not make skin 6 owned. Its IsClaim is false, so it is still offered.
    EXPECT_EQ(SkinModels::GetSkinWatchAds()->Id, 6);
    for (int id = 6; id <= 20; ++id) SkinModels::Buy(id);
    EXPECT_EQ(SkinModels::GetSkinWatchAds(), nullptr);
}

TEST_F(SkinModelsTest, GetSkinRandomSkipsOwnedSkinsAndTheExceptedOne) {
    const std::set<int> owned = {0, 1, 2, 3, 5, 8, 13, 20};
    for (int id : owned) SkinModels::Buy(id);
    std::set<int> seen;
    engine::RandomStream random(7);
    const auto writes = WritesDuring([&] {
        // 21 skins less 8 owned and 1 excepted leave 12. With an even pick, 400 draws would miss a
        // given one with a chance of (11/12)^400, far below one in a billion, and the fixed seed
        // makes each run alike.
        for (int draw = 0; draw < 400; ++draw) {
            const SkinConfig* pick = SkinModels::GetSkinRandom(random, 4);
            // A failed ASSERT leaves only this lambda, so the checks after it in the test still
            // run.
            ASSERT_NE(pick, nullptr);
            EXPECT_FALSE(owned.count(pick->Id)) << pick->Id;
            EXPECT_NE(pick->Id, 4);
            seen.insert(pick->Id);
        }
    });
    EXPECT_EQ(writes, 0u);
    // every remaining skin comes up: the order is a real shuffle, not a fixed scan
    EXPECT_EQ(seen, (std::set<int>{6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19}));
}

TEST_F(SkinModelsTest, GetSkinRandomIsNullWhenOnlyTheExceptedSkinIsLeft) {
    for (int id = 0; id <= 20; ++id) {
        if (id != 13) SkinModels::Buy(id);
    }
    engine::RandomStream random(7);
    EXPECT_EQ(SkinModels::GetSkinRandom(random, 13), nullptr);
    // No skin has id -1, so nothing is excepted and 13 comes up. This shows that the null above
    // came from the exception and not from 13 being owned.
    ASSERT_NE(SkinModels::GetSkinRandom(random, -1), nullptr);
    EXPECT_EQ(SkinModels::GetSkinRandom(random, -1)->Id, 13);
}

TEST_F(SkinModelsTest, GetSkinRandomReplaysUnderTheSameSeed) {
    std::vector<int> first, second;
    // Two separate streams with one seed. Nothing is bought between the loops, so both draw from
    // the same candidates and even the order must match.
    engine::RandomStream once(7), again(7);
    for (int i = 0; i < 10; ++i) first.push_back(SkinModels::GetSkinRandom(once, -1)->Id);
    for (int i = 0; i < 10; ++i) second.push_back(SkinModels::GetSkinRandom(again, -1)->Id);
    EXPECT_EQ(first, second);
}

}  // namespace
