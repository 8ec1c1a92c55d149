/*
 * Pins down the box catalogue and the two ways to own a box, watching enough advertisements or
 * buying it. Both record their progress in the box's owner entry, and the tests read it back
 * through GetOwner and IsBuy while counting save writes. The random pick is then checked against
 * what is owned, and a separate test covers the form of the shop's product key.
 */
#include "game/save/BoxModels.h"

#include <gtest/gtest.h>

#include <set>

#include "SaveModelsFixture.h"
#include "game/save/ShopModels.h"

namespace {

using BoxModelsTest = SaveModelsTest;

TEST_F(BoxModelsTest, CatalogueHasSixBoxesAtTwoThousandGold) {
    struct Row {
        int id, watchAds, gold;
    };
    const Row expected[] = {{0, 0, 2000}, {1, 2, 2000}, {2, 2, 2000}, {3, 2, 2000}, {4, 2, 2000}, {5, 2, 2000}};
    const auto& rows = BoxModels::DataList();
    // A size mismatch has to stop the test here, because the loop indexes expected by the
    // catalogue's length.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Id, expected[i].id);
        EXPECT_EQ(rows[i].NumberWatchAds, expected[i].watchAds);
        EXPECT_EQ(rows[i].Gold, expected[i].gold);
    }
    EXPECT_EQ(BoxModels::GetConfig(6), nullptr);
}

TEST_F(BoxModelsTest, TwoAdvertisementsUnlockABox) {
    EXPECT_EQ(WritesDuring([] { BoxModels::WatchAds(3); }), 1u);
    const BoxOwner* owner = BoxModels::GetOwner(3);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->NumberWatchAds, 1);
    EXPECT_FALSE(owner->IsClaim);
    EXPECT_FALSE(BoxModels::IsBuy(3));

    EXPECT_EQ(WritesDuring([] { BoxModels::WatchAds(3); }), 1u);
    EXPECT_EQ(BoxModels::GetOwner(3)->NumberWatchAds, 2);
    EXPECT_TRUE(BoxModels::IsBuy(3));
    EXPECT_NE(BoxModels::GetData().EquipId, 3) << "watching does not equip";

    // box 0 asks for none: its first advertisement owns it
    BoxModels::WatchAds(0);
    EXPECT_TRUE(BoxModels::IsBuy(0));
}

// The count stays at 1 of the 2 needed, so ownership here comes from IsClaim and not from the
// advertisements. Buying again adds no second entry but does equip the box once more.
TEST_F(BoxModelsTest, BuyingAHalfWatchedBoxKeepsItsCountOwnsAndEquipsIt) {
    BoxModels::WatchAds(2);
    EXPECT_GT(WritesDuring([] { BoxModels::Buy(2); }), 0u);
    ASSERT_EQ(BoxModels::GetData().Owners.size(), 1u);
    EXPECT_EQ(BoxModels::GetOwner(2)->NumberWatchAds, 1);
    EXPECT_TRUE(BoxModels::GetOwner(2)->IsClaim);
    EXPECT_TRUE(BoxModels::IsBuy(2));
    EXPECT_EQ(BoxModels::GetData().EquipId, 2);

    BoxModels::Equip(0);
    EXPECT_GT(WritesDuring([] { BoxModels::Buy(2); }), 0u);
    EXPECT_EQ(BoxModels::GetData().Owners.size(), 1u);
    EXPECT_EQ(BoxModels::GetData().EquipId, 2);
}

TEST_F(BoxModelsTest, GetBoxRandomPicksOnlyUnownedBoxes) {
    for (int id : {0, 2, 4}) BoxModels::Buy(id);
    BoxModels::WatchAds(3);  // progress alone does not own it
    std::set<int> seen;
    // A fixed seed makes the draws repeatable, and 200 draws over three candidates leave
    // practically no chance of missing one.
    engine::RandomStream random(7);
    EXPECT_EQ(WritesDuring([&] {
                  for (int draw = 0; draw < 200; ++draw) {
                      const BoxConfig* pick = BoxModels::GetBoxRandom(random);
                      ASSERT_NE(pick, nullptr);
                      seen.insert(pick->Id);
                  }
              }),
              0u);
    EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));

    for (int id : {1, 3, 5}) BoxModels::Buy(id);
    EXPECT_EQ(BoxModels::GetBoxRandom(random), nullptr);
}

TEST(ShopModelsTest, RemoveAdsProductIsAReverseDomainIdentifier) {
    constexpr std::string_view suffix = ".remove_ads";
    const std::string_view key = ShopModels::RemoveAdsKey;
    ASSERT_GT(key.size(), suffix.size());
    EXPECT_EQ(key.substr(key.size() - suffix.size()), suffix);
    // The first dot must come before the suffix's own dot: "a.remove_ads" would fail, while
    // "com.a.remove_ads" would pass.
    EXPECT_NE(key.find('.'), key.size() - suffix.size()) << "a domain comes before the product name";
}

}  // namespace
