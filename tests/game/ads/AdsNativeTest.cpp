/*
 * Checks that a loaded native ad reaches the interface only through its panel's own frame: the
 * load completes in the simulated SDK, and the next frame fills the icon and swaps the loading
 * panel for the content. Each enable of the panel asks for a new ad, so the fixture builds it
 * inactive and enables it last. Requests are settled by hand with CompleteLoad or FailLoad.
 */
#include "game/ads/AdsNative.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/ui/RawImage.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::SecondAdKind;

namespace {

// The native panel with its icon, its content panel (hidden) and its loading panel (shown).
class AdsNativeTest : public zorv::test::SecondAdsTest {
protected:
    AdsNativeTest() {
        native.AdUnitId = "native-unit";
        native.Icon = &engine::GameObject::Create("Icon").AddComponent<engine::RawImage>();
        native.ContentPanel = &content;
        native.LoadingPanel = &loading;
        content.SetActive(false);
        // Comes last because enabling sends the request, which needs the unit id, the icon and
        // both panels in place.
        panel.SetActive(true);
    }
    // All three parts must hold, so a half-finished swap does not count as displayed.
    bool Displayed() const {
        return native.Icon->texture() != nullptr && content.activeSelf() && !loading.activeSelf();
    }

    static engine::GameObject& Inactive(const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        return go;
    }

    engine::GameObject& panel = Inactive("Native");  // set up before its first enable
    AdsNative& native = panel.AddComponent<AdsNative>();
    engine::GameObject& content = engine::GameObject::Create("Content");
    engine::GameObject& loading = engine::GameObject::Create("Loading");
};

TEST_F(AdsNativeTest, AnArrivedAdFillsTheIconAndSwapsThePanelsAtTheNextFrame) {
    ASSERT_TRUE(sdk().CompleteLoad(SecondAdKind::Native));
    EXPECT_EQ(Count("Initialization loaded  : Simulated native ad for native-unit"), 1);
    EXPECT_FALSE(Displayed()) << "the interface waits for the panel's frame";
    Run(0.1f);
    ASSERT_TRUE(Displayed());
    const engine::PixelBlock& icon = *native.Icon->texture();
    EXPECT_EQ(icon.width, 2);
    EXPECT_EQ(icon.height, 2);
    // The icon takes its pixels from the first of the ad's images.
    EXPECT_EQ(icon.rgba, native.nativeAd->ImageTextures().front().Rgba);
    EXPECT_EQ(Count("Error registering icon"), 0);
    // The flag is taken back once the ad is shown, so later frames do not fill the panel again.
    EXPECT_FALSE(native.nativeAdLoaded);
}

TEST_F(AdsNativeTest, AnAdArrivingWhileThePanelIsAwayIsNeverShown) {
    panel.SetActive(false);
    ASSERT_TRUE(sdk().CompleteLoad(SecondAdKind::Native));
    Run(0.1f);
    EXPECT_FALSE(Displayed());

    panel.SetActive(true);  // asks for a new one and forgets the old
    Run(0.1f);
    EXPECT_FALSE(Displayed());
    ASSERT_TRUE(sdk().CompleteLoad(SecondAdKind::Native)) << "the request of the new enable";
    Run(0.1f);
    EXPECT_TRUE(Displayed());
}

TEST_F(AdsNativeTest, AFailureKeepsTheLoadingPanelAndAMissingIconIsReported) {
    ASSERT_TRUE(sdk().FailLoad(SecondAdKind::Native));
    Run(0.1f);
    EXPECT_EQ(Count("Initialization Failed"), 1);
    EXPECT_FALSE(content.activeSelf());
    EXPECT_TRUE(loading.activeSelf());

    // Without an icon to fill, the error is logged but the panels are still swapped: the content
    // is worth showing without it.
    native.Icon = nullptr;
    native.RequestNativeAd();
    ASSERT_TRUE(sdk().CompleteLoad(SecondAdKind::Native));
    Run(0.1f);
    EXPECT_EQ(Count("Error registering icon"), 1);
    EXPECT_TRUE(content.activeSelf());
}

}  // namespace
