/*
 * Checks the zones: their levels, the progress inside each, and the ways a zone is unlocked.
 * PassLevel moves a zone's owner, and GetLevelId reads it back. AddZoneWatchAds counts
 * advertisements per zone and opens the zone once its rule in UnlockList is met. IsLevelPlayAds
 * marks a level played for an advertisement, after which ResetZoneLevelPlayAds returns to zone 0.
 * The flag and the rules are not part of the save record, so they need their own reset between
 * tests.
 */
#include "game/save/ZoneModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SaveModelsFixture.h"
#include "engine/core/Log.h"

namespace {

// Keeps the static state of ZoneModels from leaking between tests. The flag is cleared on both
// sides: before, so a test never starts with a leftover value, and after, so other fixtures in the
// same process don't meet it.
class ZoneModelsTest : public SaveModelsTest {
protected:
    void SetUp() override {
        SaveModelsTest::SetUp();
        ZoneModels::IsLevelPlayAds = false;
        // A copy of the rules, since tests append their own. TearDown assigns it back, which also
        // drops the added rows.
        _rules = ZoneModels::UnlockList();
    }
    void TearDown() override {
        ZoneModels::UnlockList() = _rules;
        ZoneModels::IsLevelPlayAds = false;
    }

private:
    std::vector<ZoneUnlock> _rules;
};

TEST_F(ZoneModelsTest, CatalogueHasFortyLevelsInZoneZeroThenFiveInZoneOne) {
    const auto& rows = ZoneModels::DataList();
    ASSERT_EQ(rows.size(), 45u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(rows[i].ZoneId, 0);
        EXPECT_EQ(rows[i].LevelId, i);
    }
    for (int i = 0; i < 5; ++i) {
        // LevelId starts again at 0 in each zone, so row 40 is level 0 of zone 1. A level is
        // identified only by zone and level together.
        EXPECT_EQ(rows[40 + i].ZoneId, 1);
        EXPECT_EQ(rows[40 + i].LevelId, i);
    }
    EXPECT_EQ(ZoneModels::GetZoneLevel(0).size(), 40u);
    EXPECT_EQ(ZoneModels::GetZoneLevel(1).size(), 5u);
    EXPECT_TRUE(ZoneModels::GetZoneLevel(2).empty());

    const auto& rules = ZoneModels::UnlockList();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].ZoneId, 0);
    EXPECT_EQ(rules[0].NumberWatchAds, 0);
    EXPECT_EQ(rules[1].ZoneId, 1);
    // The value -1 is no count: a zone with this rule cannot be opened by advertisements, as a
    // later test shows.
    EXPECT_EQ(rules[1].NumberWatchAds, -1);
    EXPECT_EQ(ZoneModels::GetZoneUnlock(1), &rules[1]);
    EXPECT_EQ(ZoneModels::GetZoneUnlock(2), nullptr);

    EXPECT_EQ(ZoneModels::RateShow, 0);
    EXPECT_EQ(ZoneModels::LevelStartShowInter, 0);
    EXPECT_EQ(ZoneModels::LevelUnlockMap, 4);
    EXPECT_FALSE(ZoneModels::IsLevelPlayAds);
}

TEST_F(ZoneModelsTest, ANewPlayerStartsAtTheFirstLevelOfZoneZero) {
    // Runs the real start-up on an empty store, because the fixture's record has no zone unlocked.
    // The store must be installed before Init reads from it.
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    ZorvSave::Init();
    const int zone = ZoneModels::GetData().CurrentZoneId;
    EXPECT_EQ(zone, 0);
    EXPECT_TRUE(ZoneModels::IsUnlockZone(0));
    EXPECT_FALSE(ZoneModels::IsUnlockZone(1));
    // Puts zone and level together into the name that a new player's first level should have.
    EXPECT_EQ("Level_" + std::to_string(zone) + "_" + std::to_string(ZoneModels::GetLevelId(zone)), "Level_0_0");
}

TEST_F(ZoneModelsTest, PassLevelAdvancesAndStopsAtTheZonesLastLevel) {
    struct Case {
        const char* name;
        int zone;
        bool hasOwner;
        int ownerLevel;
        int passed;
        int expected;
    };
    const Case cases[] = {
        {"first win creates the owner", 0, false, 0, 0, 1},
        {"a later win advances", 0, true, 6, 6, 7},
        {"zone 0 stops at level 39", 0, true, 39, 39, 39},
        {"a first win reported for the last level stays inside the zone", 0, false, 0, 39, 39},
        {"a skipped-to level past the end is brought back", 0, true, 3, 57, 39},
        {"zone 1 stops at level 4", 1, true, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renews only the record, because several cases use zone 0 and would otherwise find the
        // owner left by the one before. The rules and the flag are not touched by these cases.
        SaveModelsTest::SetUp();
        if (c.hasOwner) ZoneModels::GetData().Owners.push_back({c.zone, c.ownerLevel});
        // A win at the last level still saves once, although the level does not move.
        EXPECT_EQ(WritesDuring([&] { ZoneModels::PassLevel(c.zone, c.passed); }), 1u);
        EXPECT_EQ(ZoneModels::GetData().Owners.size(), 1u);
        // The result is the smaller of passed + 1 and the zone's last level. A passed 57 gives 39
        // in zone 0, whatever the stored 3 says, and a passed 4 gives 4 in zone 1.
        EXPECT_EQ(ZoneModels::GetLevelId(c.zone), c.expected);
    }
}

TEST_F(ZoneModelsTest, GetLevelIdOfAZoneNeverPlayedIsZero) {
    ZoneModels::PassLevel(0, 10);
    // Zone 1 has no owner, and the progress in zone 0 must not show through.
    EXPECT_EQ(ZoneModels::GetLevelId(1), 0);
    EXPECT_EQ(ZoneModels::GetLevelId(0), 11);
}

TEST_F(ZoneModelsTest, UnlockZoneAddsOnceAndSavesOnlyWhenItAdds) {
    EXPECT_EQ(WritesDuring([] { ZoneModels::UnlockZone(1); }), 1u);
    EXPECT_EQ(WritesDuring([] { ZoneModels::UnlockZone(1); }), 0u);
    EXPECT_EQ(ZoneModels::GetData().UnlockList, std::vector<int>{1});
    EXPECT_TRUE(ZoneModels::IsUnlockZone(1));
    // Zone 0 is locked in an empty record too, even though its rule asks for 0 advertisements. A
    // rule takes effect only when AddZoneWatchAds or another call applies it.
    EXPECT_FALSE(ZoneModels::IsUnlockZone(0));
}

TEST_F(ZoneModelsTest, AZoneAskingTwoAdvertisementsOpensAtTheSecond) {
    // Zone 2 asking 2 advertisements. It has no levels in the catalogue, but counting and
    // unlocking need only the rule.
    ZoneModels::UnlockList().push_back({2, 2});

    EXPECT_GT(WritesDuring([] { ZoneModels::AddZoneWatchAds(2); }), 0u);
    ASSERT_NE(ZoneModels::GetZoneWatchAds(2), nullptr);
    EXPECT_EQ(ZoneModels::GetZoneWatchAds(2)->NumberWatchAds, 1);
    EXPECT_FALSE(ZoneModels::IsUnlockZone(2));

    EXPECT_GT(WritesDuring([] { ZoneModels::AddZoneWatchAds(2); }), 0u);
    EXPECT_EQ(ZoneModels::GetZoneWatchAds(2)->NumberWatchAds, 2);
    EXPECT_TRUE(ZoneModels::IsUnlockZone(2));
    // Both advertisements went into one entry for the zone, not into two.
    EXPECT_EQ(ZoneModels::GetData().WatchAdsList.size(), 1u);

    // more advertisements keep counting but never list the zone twice
    ZoneModels::AddZoneWatchAds(2);
    EXPECT_EQ(ZoneModels::GetZoneWatchAds(2)->NumberWatchAds, 3);
    EXPECT_EQ(std::count(ZoneModels::GetData().UnlockList.begin(), ZoneModels::GetData().UnlockList.end(), 2), 1);
}

TEST_F(ZoneModelsTest, ALockedZoneAskingAtMostOneAdvertisementOpensAtTheFirst) {
    ZoneModels::UnlockList().push_back({3, 1});
    // Rule 0 asks for 0, so the first advertisement already brings the count past it and opens the
    // zone.
    ZoneModels::AddZoneWatchAds(0);  // rule 0
    ZoneModels::AddZoneWatchAds(3);
    EXPECT_TRUE(ZoneModels::IsUnlockZone(0));
    EXPECT_TRUE(ZoneModels::IsUnlockZone(3));
    EXPECT_EQ(ZoneModels::GetZoneWatchAds(3)->NumberWatchAds, 1);
}

TEST_F(ZoneModelsTest, AdvertisementsNeverUnlockAPlayWithAdZoneOrAZoneWithoutRule) {
    engine::LogCapture log;
    // Both calls must be refused before anything is counted. Compared as a plain number, 1 counted
    // advertisement would be more than -1 and would open zone 1.
    EXPECT_EQ(WritesDuring([] {
                  ZoneModels::AddZoneWatchAds(1);
                  ZoneModels::AddZoneWatchAds(9);
              }),
              0u);
    EXPECT_FALSE(ZoneModels::IsUnlockZone(1));
    EXPECT_FALSE(ZoneModels::IsUnlockZone(9));
    EXPECT_TRUE(ZoneModels::GetData().WatchAdsList.empty());
    // One error for each refused zone.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ZoneModelsTest, APlayWithAdLevelHandsBackToZoneZeroOnce) {
    // Set by hand to stand for a level started by watching an advertisement.
    ZoneModels::IsLevelPlayAds = true;
    ZoneModels::SetCurrentZoneId(1);
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 1);

    // Going back to zone 0 takes one write, and the flag is cleared with it, which is what makes
    // the next call do nothing.
    EXPECT_EQ(WritesDuring([] { ZoneModels::ResetZoneLevelPlayAds(); }), 1u);
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 0);
    EXPECT_FALSE(ZoneModels::IsLevelPlayAds);

    // a second call, and a zone picked in the list without the flag, are left alone
    EXPECT_EQ(WritesDuring([] { ZoneModels::ResetZoneLevelPlayAds(); }), 0u);
    ZoneModels::SetCurrentZoneId(1);
    EXPECT_EQ(WritesDuring([] { ZoneModels::ResetZoneLevelPlayAds(); }), 0u);
    // Without the flag the player's own choice of zone 1 stands, so the reset can be called after
    // any level.
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 1);
}

TEST_F(ZoneModelsTest, ReadingNeverSaves) {
    // Leaves an owner for zone 0 but no advertisement entry, so GetZoneWatchAds below also shows
    // that looking for a missing entry writes nothing.
    ZoneModels::PassLevel(0, 3);
    EXPECT_EQ(WritesDuring([] {
                  ZoneModels::GetLevelId(0);
                  ZoneModels::GetOwner(0);
                  ZoneModels::GetZoneWatchAds(0);
                  ZoneModels::GetZoneUnlock(0);
                  ZoneModels::GetZoneLevel(0);
                  ZoneModels::IsUnlockZone(0);
              }),
              0u);
}

}  // namespace
