/*
 * Taps through the home menu's map button, the zone list and the map popup, and compares what they
 * show with the saved zone progress and the number of game scene loads. The fixture stores the
 * reached level first and opens the scene afterwards, and the tests then address objects by their
 * paths. Zone 0 is entered directly, while zone 1 costs a video for each level. A derived fixture
 * adds a rule for a zone opened by two videos to the shared unlock list and takes it out again at
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/AdsRewardID.h"
#include "game/meta/PopupZone.h"
#include "game/meta/ZoneSlot.h"
#include "game/save/ZoneModels.h"
#include "tests/game/meta/MetaScene.h"

namespace {

constexpr const char* kButton = "Menu/HomeZoneEventButtons/ButtonMap";
constexpr const char* kZones = "Popups/PopupZone/Panel/Card/Face/";

class ZonesTest : public metatest::MetaTest {
protected:
    // Zone 0 at level index `level`, then the home menu.
    void OpenAtLevel(int level) {
        // Levels are indexed from 0, so reaching index 4 means having passed index 3, and the list
        // then reads "LEVEL 5/40". At index 0 there is no earlier level to pass.
        if (level > 0) ZoneModels::PassLevel(0, level - 1);
        Open("GameScene");
    }
    static bool ZoneListShown() { return PopupZone::Instance().PopupBase->IsShow; }
};

TEST_F(ZonesTest, BelowLevelFiveTheMapButtonShowsItsTooltipForTwoSecondsAfterEachTap) {
    // Index 3 is the fourth level as the player counts, one short of the level named in the
    // tooltip.
    OpenAtLevel(3);
    EXPECT_EQ(TextAt(std::string(kButton) + "/Face/Tooltip/Face/TxtTooltip"), "Unlock at level 5");
    EXPECT_FALSE(Shown(std::string(kButton) + "/Face/Notify"));
    EXPECT_FALSE(Shown(std::string(kButton) + "/Face/Tooltip"));

    ASSERT_TRUE(Tap(kButton));
    EXPECT_TRUE(Shown(std::string(kButton) + "/Face/Tooltip"));
    EXPECT_FALSE(ZoneListShown());
    Run(1.5f);
    ASSERT_TRUE(Tap(kButton));  // the 2 s begin again
    Run(1.5f);
    // This is 3 s after the first tap but only 1.5 s after the second, so the tooltip is still up
    // only if the second tap restarted the time. The next 0.6 s brings it to 2.1 s, just past the
    // limit.
    EXPECT_TRUE(Shown(std::string(kButton) + "/Face/Tooltip"));
    Run(0.6f);
    EXPECT_FALSE(Shown(std::string(kButton) + "/Face/Tooltip"));
    EXPECT_FALSE(ZoneListShown());
}

TEST_F(ZonesTest, FromLevelFiveTheMapButtonOpensTheZoneListWithEachZonesProgress) {
    OpenAtLevel(4);
    EXPECT_TRUE(Shown(std::string(kButton) + "/Face/Notify"));
    ASSERT_TRUE(Tap(kButton));
    EXPECT_FALSE(Shown(std::string(kButton) + "/Face/Tooltip"));
    ASSERT_TRUE(ZoneListShown());
    Run(0.5f);
    EXPECT_EQ(TextAt(std::string(kZones) + "Zone_0/Face/TxtLevel"), "LEVEL 5/40");
    EXPECT_FALSE(Shown(std::string(kZones) + "Zone_0/Face/LockPanel"));
    EXPECT_FALSE(Shown(std::string(kZones) + "Zone_0/Face/LockPlayPanel"));
    // A zone not yet played shows its first level, as the text counts from 1.
    EXPECT_EQ(TextAt(std::string(kZones) + "Zone_1/Face/TxtLevel"), "LEVEL 1/5");
    EXPECT_TRUE(Shown(std::string(kZones) + "Zone_1/Face/LockPlayPanel")) << "played one level per video";
    EXPECT_FALSE(Shown(std::string(kZones) + "Zone_1/Face/LockPanel"));
    EXPECT_TRUE(Shown("Menu/HomeZoneEventButtons")) << "the home menu stays";

    ASSERT_TRUE(Tap(std::string(kZones) + "ButtonClose"));
    EXPECT_FALSE(ZoneListShown());
}

TEST_F(ZonesTest, AnUnlockedZoneIsEnteredAtOnce) {
    OpenAtLevel(4);
    PopupZone::Instance().Show();
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_0"));
    // An empty optional means that no advertisement is on the screen.
    EXPECT_FALSE(sdk().ShowingFormat().has_value()) << "no video for an open zone";
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 0);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(ZonesTest, ThePlayWithAdZoneIsPlayedOneLevelPerVideoAndNeverUnlocked) {
    OpenAtLevel(4);
    PopupZone::Instance().Show();
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_1"));
    EXPECT_EQ(gameLoads, 0) << "nothing before the video";
    WatchVideo();
    EXPECT_TRUE(ZoneModels::IsLevelPlayAds);
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 1);
    EXPECT_EQ(gameLoads, 1) << "the game scene loads on the zone's level";
    EXPECT_FALSE(ZoneModels::IsUnlockZone(1));

    // what the end of the level does: zone 0 again, the next level of zone 1 asks for a video
    ZoneModels::ResetZoneLevelPlayAds();
    // Both the zone and the flag must go back, or the next start would go on in zone 1 without a
    // video.
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 0);
    EXPECT_FALSE(ZoneModels::IsLevelPlayAds);
}

// A zone unlocked by two videos; the game has none, so zone 1's slot is lent to it.
class ZoneByVideosTest : public ZonesTest {
protected:
    // The rule has to be in the list before the scene is opened and the slot asks for its state.
    ZoneByVideosTest() { ZoneModels::UnlockList().push_back(ZoneUnlock{kZone, 2}); }
    ~ZoneByVideosTest() override {
        auto& rules = ZoneModels::UnlockList();
        // The list is static and outlives the test, so the rule is taken out by its zone id, which
        // leaves the game's own rules as they were.
        rules.erase(std::remove_if(rules.begin(), rules.end(), [](const ZoneUnlock& r) { return r.ZoneId == kZone; }),
                    rules.end());
    }
    void OpenList() {
        OpenAtLevel(4);
        // The slot is repointed between opening the scene and showing the popup, so that the list
        // comes up with the lent zone's state.
        PopupZone::Instance().Slots[1]->ZoneId = kZone;
        PopupZone::Instance().Show();
        Run(0.5f);
    }
    // Only the slot's zone id was changed. Its object is still called Zone_1, so the paths keep
    // that name.
    std::string Slot(const char* part) { return std::string(kZones) + "Zone_1/Face/" + part; }

    static constexpr int kZone = 7;
};

TEST_F(ZoneByVideosTest, CountsItsVideosAndOpensAfterTheSecond) {
    OpenList();
    EXPECT_TRUE(Shown(Slot("LockPanel")));
    EXPECT_FALSE(Shown(Slot("LockPlayPanel")));
    EXPECT_EQ(TextAt(Slot("LockPanel/TxtWatchAds")), "0/2");
    EXPECT_EQ(TextAt(Slot("LockPanel/TxtDescription")), "Watch 2 videos to unlock");

    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_1"));
    WatchVideo();
    EXPECT_EQ(TextAt(Slot("LockPanel/TxtWatchAds")), "1/2");
    EXPECT_FALSE(ZoneModels::IsUnlockZone(kZone));
    EXPECT_EQ(gameLoads, 0);

    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_1"));
    WatchVideo();
    EXPECT_TRUE(ZoneModels::IsUnlockZone(kZone));
    EXPECT_FALSE(Shown(Slot("LockPanel")));
    EXPECT_EQ(gameLoads, 0) << "unlocking does not enter it";

    // The third tap finds the zone open and enters it without a further video.
    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_1"));
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, kZone);
    EXPECT_EQ(gameLoads, 1);
}

TEST_F(ZoneByVideosTest, AnotherPlacementsRewardCountsNothing) {
    OpenList();
    ASSERT_TRUE(Tap(std::string(kZones) + "Zone_1"));
    Frame();
    // The callback is called by hand below in place of a finished video. Calling an empty one
    // would fail, so the test stops here if the tap did not set it.
    ASSERT_TRUE(ads.RewardCallback);
    ads.RewardCallback(AdsRewardID::ClaimCost);
    // Null shows that the foreign reward left no record at all. The right id is sent next through
    // the same callback and counts as the first video.
    EXPECT_EQ(ZoneModels::GetZoneWatchAds(kZone), nullptr);
    EXPECT_EQ(TextAt(Slot("LockPanel/TxtWatchAds")), "0/2");
    ads.RewardCallback(AdsRewardID::UnlockZone);
    EXPECT_EQ(TextAt(Slot("LockPanel/TxtWatchAds")), "1/2");
}

TEST_F(ZonesTest, TheMapsButtonLeadsThroughTheMapPopupToTheMapList) {
    OpenAtLevel(4);
    PopupZone::Instance().Show();
    Run(0.5f);
    ASSERT_TRUE(Tap(std::string(kZones) + "ButtonMaps"));
    EXPECT_FALSE(ZoneListShown());
    Run(0.5f);
    ASSERT_TRUE(Tap("Popups/PopupMap/Panel/Card/Face/ButtonOpen"));
    // The requested scene becomes the active one only once a frame has run.
    Frame();
    EXPECT_EQ(engine.ActiveSceneName(), "MenuScene");
}

}  // namespace
