/*
 * Checks the event catalogue and how progress towards an event's prize is stored and claimed. The
 * update methods work on the active event, creating its owner entry at the first step and capping
 * the counts at what the event asks for. Reaching the goal through advertisements claims the event
 * and also gives and equips its skin, whereas a direct Claim only marks the entry.
 */
#include "game/save/EventModels.h"

#include <gtest/gtest.h>

#include "SaveModelsFixture.h"
#include "game/save/SkinModels.h"

namespace {

using GameEnum::ItemType;

using EventModelsTest = SaveModelsTest;

void ExpectOwner(int id, int plays, int ads, bool claimed) {
    // The assertion leaves only this helper, not the calling test, but it does so before a null
    // owner could be read.
    const EventOwner* owner = EventModels::GetOwner(id);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->Id, id);
    EXPECT_EQ(owner->NumberPlay, plays);
    EXPECT_EQ(owner->NumberWatchAds, ads);
    EXPECT_EQ(owner->IsClaim, claimed);
}

TEST_F(EventModelsTest, CatalogueRunsTheTwoAdvertisementHat) {
    struct Row {
        int id;
        ItemType type;
        int dataId, plays, ads;
        bool active;
    };
    const Row expected[] = {{0, ItemType::Skin, 16, 5, 0, false}, {1, ItemType::Skin, 17, 0, 2, true}};
    const auto& rows = EventModels::DataList();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Id, expected[i].id);
        EXPECT_EQ(rows[i].ItemType, expected[i].type);
        EXPECT_EQ(rows[i].DataId, expected[i].dataId);
        EXPECT_EQ(rows[i].NumberPlay, expected[i].plays);
        EXPECT_EQ(rows[i].NumberWatchAds, expected[i].ads);
        EXPECT_EQ(rows[i].IsActive, expected[i].active);
    }
    EXPECT_EQ(EventModels::GetEventConfig(2), nullptr);
    EXPECT_TRUE(EventModels::IsActive());
    EXPECT_FALSE(EventModels::IsClaim(1));
}

TEST_F(EventModelsTest, TheSecondAdvertisementGivesTheHatOnce) {
    // Gives the player another skin, which is equipped again later to show that a third
    // advertisement does not put the hat back on.
    SkinModels::Buy(0);

    EXPECT_EQ(WritesDuring([] { EventModels::UpdateNumberWatchAds(); }), 1u);
    ExpectOwner(1, 0, 1, false);
    EXPECT_FALSE(SkinModels::IsBuy(17)) << "the first advertisement only opens the entry";

    // Handing over the skin may write as well, so only the presence of a save is required, not an
    // exact count.
    EXPECT_GT(WritesDuring([] { EventModels::UpdateNumberWatchAds(); }), 0u);
    ExpectOwner(1, 0, 2, true);
    EXPECT_TRUE(EventModels::IsClaim(1));
    EXPECT_TRUE(SkinModels::IsBuy(17));
    EXPECT_EQ(SkinModels::GetData().EquipId, 17);

    // a third one changes nothing, gives nothing again, and still saves
    SkinModels::Equip(0);
    EXPECT_EQ(WritesDuring([] { EventModels::UpdateNumberWatchAds(); }), 1u);
    ExpectOwner(1, 0, 2, true);
    EXPECT_EQ(SkinModels::GetData().EquipId, 0);
    EXPECT_EQ(EventModels::GetData().Owners.size(), 1u);
}

// The first win creates the entry with a count of 1 without applying the cap. The next one finds
// the entry and limits the count to the event's NumberPlay of 0, so it falls from 1 to 0.
TEST_F(EventModelsTest, WinsOnTheEventMapAreCappedByTheActiveEventsNeed) {
    EXPECT_EQ(WritesDuring([] { EventModels::UpdateNumberPlay(); }), 1u);
    ExpectOwner(1, 1, 0, false);
    // the running event needs no wins, so the count is held at 0 from then on
    EXPECT_EQ(WritesDuring([] { EventModels::UpdateNumberPlay(); }), 1u);
    ExpectOwner(1, 0, 0, false);
    EventModels::UpdateNumberPlay();
    ExpectOwner(1, 0, 0, false);
    EXPECT_FALSE(SkinModels::IsBuy(17));
}

// Both requirements of an event have to be met, and a surplus of one does not make up for the
// other: event 0 asks for 5 wins, so 4 wins with 9 advertisements are refused.
TEST_F(EventModelsTest, ClaimNeedsProgressMeetingTheRequirement) {
    struct Case {
        const char* name;
        int id;
        EventOwner entry;
        bool claimed;
    };
    const Case cases[] = {
        {"play-based, enough wins", 0, {0, 5, 0, false}, true},
        {"play-based, one win short", 0, {0, 4, 9, false}, false},
        {"advertisement-based, enough", 1, {1, 0, 2, false}, true},
        {"advertisement-based, one short", 1, {1, 7, 1, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from an empty record, so an entry from the previous case cannot affect this
        // one.
        SaveModelsTest::SetUp();
        EventModels::GetData().Owners.push_back(c.entry);
        // A refused claim still writes once as long as the entry exists; only a missing entry,
        // checked after the loop, leaves the save untouched.
        EXPECT_EQ(WritesDuring([&] { EventModels::Claim(c.id); }), 1u);
        EXPECT_EQ(EventModels::IsClaim(c.id), c.claimed);
        EXPECT_FALSE(SkinModels::IsBuy(EventModels::GetEventConfig(c.id)->DataId)) << "Claim gives no prize";
    }

    SaveModelsTest::SetUp();
    EXPECT_EQ(WritesDuring([] { EventModels::Claim(1); }), 0u) << "no progress, nothing to claim";
    EXPECT_TRUE(EventModels::GetData().Owners.empty());
}

}  // namespace
