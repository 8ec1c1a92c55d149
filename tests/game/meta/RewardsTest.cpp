/*
 * Drives the reward, claim-cost, reward-event and special-event popups of the game scene through
 * taps, simulated videos and direct calls, then reads the outcome from the canvas and the save
 * models. The fixture's constructor opens the scene, so a test body starts with the popups ready
 * to use. What a popup grants goes to the save record and is then shown by the reward popup, whose
 * slots the tests read through SlotAt. That popup stays up until it is hidden, so a test that
 * earns several rewards has to close it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsRewardID.h"
#include "game/meta/PopupClaimCost.h"
#include "game/meta/PopupReward.h"
#include "game/meta/PopupRewardEvent.h"
#include "game/meta/PopupSpecialEvent.h"
#include "game/save/EventModels.h"
#include "game/save/SkinModels.h"
#include "game/save/SpecialEventModels.h"
#include "tests/game/meta/MetaScene.h"

namespace {

using GameEnum::ItemType;

// The prefixes end in a slash so a child's name can be appended directly. kEventButton has none
// because it is tapped itself, and its label is reached with a leading slash.
constexpr const char* kReward = "Popups/PopupReward/Panel/Card/Face/Slots/";
constexpr const char* kClaim = "Popups/PopupClaimCost/Panel/Card/Face/";
constexpr const char* kEvent = "Popups/PopupRewardEvent/Panel/Card/Face/";
constexpr const char* kSpecial = "Popups/PopupSpecialEvent/Panel/Card/Face/EventRewards/";
constexpr const char* kEventButton = "Menu/HomeZoneEventButtons/EventReward/Panel";

class RewardsTest : public metatest::MetaTest {
protected:
    RewardsTest() { Open("GameScene"); }

    // What a slot of the reward popup shows.
    struct SlotView {
        // The amount is read even when its label is hidden, so it means something only together
        // with amountShown. The size is the icon's width alone.
        bool shown;
        engine::Sprite icon;
        float size;
        bool amountShown;
        std::string amount;
        float x;
    };
    // Takes a copy of slot i, counted from 0, as it stands at the call. After another Show the
    // slot has to be read again.
    SlotView SlotAt(int i) {
        const std::string slot = std::string(kReward) + "Slot_" + std::to_string(i);
        engine::GameObject& icon = At(slot + "/Icon");
        return SlotView{Shown(slot),
                        icon.GetComponent<engine::Image>()->sprite,
                        icon.GetComponent<engine::RectTransform>()->sizeDelta.x,
                        Shown(slot + "/TxtAmount"),
                        TextAt(slot + "/TxtAmount"),
                        At(slot).GetComponent<engine::RectTransform>()->anchoredPosition.x};
    }
    static bool RewardShown() { return PopupReward::Instance().PopupBase->IsShow; }
    // Closes the reward popup, as its button does.
    void CloseReward() {
        // Hides the popup by a direct call, then gives the closing half a second of frames before
        // the next tap.
        PopupReward::Instance().Hide();
        Run(0.5f);
    }
};

// One entry given to the reward popup and what its slot must look like. The number in the reward
// is an amount for currencies but an id for skins and boxes: {Skin, 17} is drawn with the sprite
// s_17.
struct SlotCase {
    const char* name;
    RewardShowClass reward;
    engine::Sprite icon;
    float size;
    const char* amount;  // nullptr: no amount shown
};

class RewardSlots : public RewardsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(RewardSlots, OneEntryShowsOneSlotInTheMiddle) {
    const SlotCase& c = GetParam();
    PopupReward::Instance().Show({c.reward});
    ASSERT_TRUE(RewardShown());
    const SlotView slot = SlotAt(0);
    EXPECT_TRUE(slot.shown);
    EXPECT_EQ(slot.icon, c.icon);
    EXPECT_EQ(slot.size, c.size);
    // A null amount means the label must be hidden. The text is compared only when there is one,
    // since a string can't be compared with a null pointer.
    EXPECT_EQ(slot.amountShown, c.amount != nullptr);
    if (c.amount) {
        EXPECT_EQ(slot.amount, c.amount);
    }
    // A lone slot sits at x 0, and the slot after it must not be shown.
    EXPECT_EQ(slot.x, 0.f);
    EXPECT_FALSE(SlotAt(1).shown);
}

// The last argument names each case after its first field, so a failure reads as ".../Gold" and
// not as an index. Names must be unique within the suite and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardSlots,
    ::testing::Values(SlotCase{"Gold", {ItemType::Gold, 400}, {"UiAtlas", "gold_icon"}, 100.f, "400"},
                      SlotCase{"Diamond", {ItemType::Diamond, 3}, {"UiAtlas", "diamond_icon"}, 100.f, "3"},
                      SlotCase{"Skin", {ItemType::Skin, 17}, {"SkinAtlas", "s_17"}, 128.f, nullptr},
                      SlotCase{"Box", {ItemType::Box, 2}, {"BoxAtlas", "box_2"}, 128.f, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, TwoEntriesStandSideBySideAndASkinAfterGoldHidesOnlyItsOwnAmount) {
    PopupReward::Instance().Show({{ItemType::Gold, 1000}, {ItemType::Skin, 5}});
    const SlotView gold = SlotAt(0), skin = SlotAt(1);
    EXPECT_TRUE(gold.shown && skin.shown);
    EXPECT_TRUE(gold.amountShown);
    EXPECT_EQ(gold.amount, "1000");
    EXPECT_FALSE(skin.amountShown);
    // Equal and opposite positions put the pair evenly about the middle. Two slots both at 0 would
    // pass that as well, so the next check asks for the gold to be strictly on the left.
    EXPECT_EQ(gold.x, -skin.x);
    EXPECT_LT(gold.x, 0.f);

    // shown again with one entry: the slot used for a skin shows an amount again
    PopupReward::Instance().Show({{ItemType::Diamond, 2}, {ItemType::Diamond, 9}, {ItemType::Gold, 1}});
    EXPECT_TRUE(SlotAt(1).amountShown);
    EXPECT_EQ(SlotAt(1).amount, "9");
    // Going from three entries to one without hiding the popup in between: slot 1 must disappear
    // and slot 0 must move back to the middle, so nothing of the earlier layout is left.
    PopupReward::Instance().Show({{ItemType::Diamond, 2}});
    EXPECT_FALSE(SlotAt(1).shown);
    EXPECT_EQ(SlotAt(0).x, 0.f);
}

struct ClaimCase {
    const char* name;
    ItemType type;
    const char* description;
    const char* sprite;
};

class ClaimCost : public RewardsTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimCost, AVideoGrantsTheOfferedAmountOnceShowsItAndCloses) {
    const ClaimCase& c = GetParam();
    PopupClaimCost& claim = PopupClaimCost::Instance();
    // The amount comes from the popup in the scene, so the test follows a change of the offer. It
    // must be above 0, or the checks for a grant would hold with nothing granted.
    const int amount = c.type == ItemType::Gold ? claim.GoldReward : claim.DiamondReward;
    ASSERT_GT(amount, 0);
    int claims = 0;
    claim.ClaimCallback.Add([&] { ++claims; });
    claim.Show(c.type);
    Run(0.5f);
    EXPECT_EQ(TextAt(std::string(kClaim) + "TxtDescription"), c.description);
    EXPECT_EQ(TextAt(std::string(kClaim) + "ButtonWatch/Face/TxtValue"), "GET +" + std::to_string(amount));
    EXPECT_EQ(claim.Icon->sprite, (engine::Sprite{"UiAtlas", c.sprite}));

    ASSERT_TRUE(Tap(std::string(kClaim) + "ButtonWatch"));
    Frame();
    ads.RewardCallback(AdsRewardID::WinReward);  // another placement's: nothing
    // Both currencies start at 0, so one sum shows that neither has moved.
    EXPECT_EQ(Gold() + Diamond(), 0);
    WatchVideo();
    EXPECT_EQ(c.type == ItemType::Gold ? Gold() : Diamond(), amount);
    // The other currency must stay at 0, which catches a grant made to the wrong one.
    EXPECT_EQ(c.type == ItemType::Gold ? Diamond() : Gold(), 0);
    EXPECT_EQ(TextAt(c.type == ItemType::Gold ? "Hud/Gold" : "Hud/Diamond"), std::to_string(amount));
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(claim.PopupBase->IsShow);
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(SlotAt(0).amount, std::to_string(amount));

    ads.RewardCallback(AdsRewardID::ClaimCost);  // the same reward again, the popup closed
    // The sum must still be one amount, not two, and the callback count below must stay at 1.
    EXPECT_EQ(Gold() + Diamond(), amount);
    EXPECT_EQ(claims, 1);
}

INSTANTIATE_TEST_SUITE_P(Currencies, ClaimCost,
                         ::testing::Values(ClaimCase{"Gold", ItemType::Gold, "Not enough gold!", "gold_icon"},
                                           ClaimCase{"Diamond", ItemType::Diamond, "Not enough diamond!",
                                                     "diamond_icon"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, TheChristmasHatComesWithTheSecondVideoAndTheHomeButtonGoes) {
    ASSERT_TRUE(Shown(kEventButton));
    EXPECT_EQ(TextAt(std::string(kEventButton) + "/Face/Label"), "0/2");
    ASSERT_TRUE(Tap(kEventButton));
    PopupRewardEvent& popup = PopupRewardEvent::Instance();
    ASSERT_TRUE(popup.PopupBase->IsShow);
    Run(0.5f);
    EXPECT_EQ(TextAt(std::string(kEvent) + "TxtTitle"), "FREE CHRISTMAS HAT");
    EXPECT_EQ(TextAt(std::string(kEvent) + "ButtonWatchAds/Face/TxtNumberWatchAds"), "WATCH 0/2");
    EXPECT_FALSE(Shown(std::string(kEvent) + "ButtonClaim"));
    EXPECT_FALSE(Shown(std::string(kEvent) + "PanelRequire"));

    ASSERT_TRUE(Tap(std::string(kEvent) + "ButtonWatchAds"));
    WatchVideo();
    EXPECT_EQ(TextAt(std::string(kEvent) + "ButtonWatchAds/Face/TxtNumberWatchAds"), "WATCH 1/2");
    EXPECT_EQ(TextAt(std::string(kEventButton) + "/Face/Label"), "1/2");
    // One video of two only moves the counters: no skin and no reward popup yet.
    EXPECT_FALSE(SkinModels::IsBuy(17));
    EXPECT_FALSE(RewardShown());

    ASSERT_TRUE(Tap(std::string(kEvent) + "ButtonWatchAds"));
    WatchVideo();
    EXPECT_TRUE(SkinModels::IsBuy(17));
    EXPECT_EQ(SkinModels::GetData().EquipId, 17) << "worn at once";
    EXPECT_TRUE(EventModels::IsClaim(1));
    EXPECT_FALSE(popup.PopupBase->IsShow);
    EXPECT_FALSE(Shown("Popups/PopupRewardEvent/Panel")) << "closed at once";
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(SlotAt(0).icon, (engine::Sprite{"SkinAtlas", "s_17"}));
    EXPECT_FALSE(Shown(kEventButton));
}

TEST_F(RewardsTest, APlayBasedEventShowsItsWinsThenAClaimThatGivesTheSkinOnce) {
    PopupRewardEvent& popup = PopupRewardEvent::Instance();
    popup.RewardId = 0;  // five wins on the event map, skin 16
    // The [d] in the title stands for the number of wins needed, and Show replaces it with that
    // number in green: here 5.
    popup.TxtTitle->SetText("WIN [d] LEVELS");
    popup.Show();
    EXPECT_EQ(TextAt(std::string(kEvent) + "TxtTitle"), "WIN <color=green>5</color> LEVELS");
    EXPECT_TRUE(Shown(std::string(kEvent) + "PanelRequire"));
    EXPECT_EQ(TextAt(std::string(kEvent) + "PanelRequire/TxtNumberPlay"), "0/5");
    EXPECT_FALSE(Shown(std::string(kEvent) + "ButtonClaim"));
    EXPECT_FALSE(Shown(std::string(kEvent) + "ButtonWatchAds"));

    // An entry for event 0 with 4 plays. Init is called after each change of the record to bring
    // the popup in line with it: 4 plays read "4/5", and 5 swap the count for the claim button.
    EventModels::GetData().Owners.push_back(EventOwner{0, 4, 0, false});
    popup.Init();
    EXPECT_EQ(TextAt(std::string(kEvent) + "PanelRequire/TxtNumberPlay"), "4/5");
    EventModels::GetOwner(0)->NumberPlay = 5;
    popup.Init();
    EXPECT_FALSE(Shown(std::string(kEvent) + "PanelRequire"));
    ASSERT_TRUE(Tap(std::string(kEvent) + "ButtonClaim"));
    EXPECT_TRUE(EventModels::IsClaim(0));
    EXPECT_TRUE(SkinModels::IsBuy(16));
    EXPECT_FALSE(popup.PopupBase->IsShow);
    ASSERT_TRUE(RewardShown());
    EXPECT_EQ(SlotAt(0).icon, (engine::Sprite{"SkinAtlas", "s_16"}));

    CloseReward();
    // The handler is called directly because the popup is closed and its button can't be tapped.
    // The reward popup was closed first, so seeing it again would mean a second grant.
    popup.OnClickClaim();
    EXPECT_FALSE(RewardShown()) << "claimed once";
}

TEST_F(RewardsTest, TheSpecialEventGivesItsSkinsAtOneFourAndTenVideos) {
    ASSERT_TRUE(Tap("Menu/HomeZoneEventButtons/ButtonLunaNewYear"));
    ASSERT_TRUE(PopupSpecialEvent::Instance().PopupBase->IsShow);
    Run(0.5f);
    UI_EventRewards& rewards = *PopupSpecialEvent::Instance().EventReward;
    // The bar's fill is its horizontal scale, from 0 for no video to 1 for all ten.
    auto bar = [&] { return rewards.Bar->localScale().x; };
    // Draws the three prize ticks as one string, so a single comparison covers them all: "xx-"
    // means the first two prizes are ticked and the third is not.
    auto ticks = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i)
            out += Shown(std::string(kSpecial) + "Prize_" + std::to_string(i) + "/Tick") ? "x" : "-";
        return out;
    };
    EXPECT_EQ(bar(), 0.f);
    EXPECT_EQ(ticks(), "---");

    // Pairs of videos needed and the skin given for them. The loop below collects the skins in the
    // order they are shown.
    const std::vector<std::pair<int, int>> prizes = {{1, 18}, {4, 19}, {10, 20}};
    std::vector<int> given;
    for (int video = 1; video <= 10; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(Tap(std::string(kSpecial) + "ButtonReward"));
        WatchVideo();
        // Ten videos fill the bar, so the third one leaves it at 0.3.
        EXPECT_FLOAT_EQ(bar(), video / 10.f);
        if (RewardShown()) {
            // An icon that is neither s_18 nor s_19 is entered as 20. A reward shown after a video
            // that gives none would make the list longer than three and fail the comparison below.
            given.push_back(SlotAt(0).icon == engine::Sprite{"SkinAtlas", "s_18"}   ? 18
                            : SlotAt(0).icon == engine::Sprite{"SkinAtlas", "s_19"} ? 19
                                                                                    : 20);
            // Without this the popup would still be up after the next video and the same reward
            // would be entered twice.
            CloseReward();
        }
        if (video == 2) {
            ads.RewardCallback(AdsRewardID::FreeEvent);  // another placement's: nothing
            EXPECT_EQ(SpecialEventModels::GetData().NumberWatchAds, 2);
        }
        if (video == 4) {
            EXPECT_EQ(ticks(), "xx-");
        }
    }
    EXPECT_EQ(given, (std::vector<int>{18, 19, 20}));
    for (const auto& [videos, skin] : prizes) EXPECT_TRUE(SkinModels::IsBuy(skin)) << skin;
    EXPECT_EQ(ticks(), "xxx");
    EXPECT_FALSE(Shown(std::string(kSpecial) + "ButtonReward")) << "nothing left to watch for";
    EXPECT_FLOAT_EQ(bar(), 1.f);

    ads.RewardCallback(AdsRewardID::ClaimSpecialEventReward);  // a late reward counts no more
    EXPECT_EQ(SpecialEventModels::GetData().NumberWatchAds, 10);
}

}  // namespace
