/*
 * Checks the gap between interstitials, which is kept in a static flag that Capping() closes and a
 * timed wait or ResetCapping() opens again. The tests step the engine in tenths of a second and
 * read the flag.
 */
#include "game/ads/AdsCapping.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

class AdsCappingTest : public ::testing::Test {
protected:
    AdsCappingTest() {
        // The flag is static and outlives each test's engine, so it needs a known start value.
        AdsCapping::IsCanShowInter = false;  // as a scene before this one may have left it
        capping.Time = 30;
    }
    // Frames of 1/10 s, of game time unless the time scale says otherwise.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame; plain truncation could lose one to float
        // error.
        for (int i = 0; i < static_cast<int>(seconds * 10.f + 0.5f); ++i) engine.Tick(0.1f);
    }

    engine::Engine engine;
    AdsCapping& capping = engine::GameObject::Create("Ads").AddComponent<AdsCapping>();
};

TEST_F(AdsCappingTest, AGapClosesInterstitialsForItsSecondsOfGameTime) {
    Run(0.1f);
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "the scene's first frame opens them";
    capping.Capping();
    EXPECT_FALSE(AdsCapping::IsCanShowInter);
    Run(29.5f);
    EXPECT_FALSE(AdsCapping::IsCanShowInter);
    engine::Time::SetTimeScale(0.f);  // a paused game: no game time passes
    Run(5.f);
    EXPECT_FALSE(AdsCapping::IsCanShowInter);
    engine::Time::SetTimeScale(1.f);
    // Game time is now 29.5 + 1 = 30.5 s; the 5 s paused did not count.
    Run(1.f);
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
}

TEST_F(AdsCappingTest, TheFirstOfTwoGapsToEndOpensAndResetEndsThemAll) {
    Run(0.1f);
    capping.Capping();
    Run(10.f);
    capping.Capping();  // a second gap beside the first
    // At 31 s the first gap is over, while the second would run until 40 s.
    Run(21.f);
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "the first gap ended";

    capping.Capping();
    capping.Capping();
    capping.ResetCapping();
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
    capping.Capping();
    Run(1.f);
    capping.ResetCapping();
    // Longer than the 30 s gap, so a wait that had survived the reset would have ended by now.
    Run(40.f);
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "a stopped gap does not close again";
}

TEST_F(AdsCappingTest, SettingsIgnoreStartAndRemote) {
    capping.IsCappingWhenStart = true;
    Run(0.1f);
    EXPECT_FALSE(AdsCapping::IsCanShowInter) << "a gap starts with the scene";
    // Ends the gap begun at the start, so the checks below begin with the flag open.
    capping.ResetCapping();

    capping.IsIgnore = true;
    capping.Capping();
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "ignored: never capped";
    capping.IsIgnore = false;

    capping.OnRemoteCappingTime(5);
    EXPECT_EQ(capping.Time, 30) << "a remote value counts only when asked for";
    capping.IsRemote = true;
    capping.OnRemoteCappingTime(5);
    capping.Capping();
    Run(5.5f);
    EXPECT_TRUE(AdsCapping::IsCanShowInter);

    capping.gameObject().SetActive(false);
    // Closing the flag here would leave it closed, with no running wait to open it.
    capping.Capping();
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "an inactive object runs no gap, so it does not close";
}

}  // namespace
