/*
 * Loads a scene document from JSON text and checks that the ad components built from it carry the
 * values and references the text gives them. The first root object holds four modules whose plain
 * values are read straight back. The second holds a native ad panel whose references are paths to
 * its own children, so it takes a completed load and one more frame to show that they were
 * resolved.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneDocuments.h"
#include "engine/ui/RawImage.h"
#include "game/ads/AdsAppOpenAds.h"
#include "game/ads/AdsBackFillAdmob.h"
#include "game/ads/AdsBannerAdmob.h"
#include "game/ads/AdsNative.h"
#include "game/ads/AdsOpenAdsSplashScreen.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::SecondAdKind;

namespace {

// The second SDK's modules as the scene documents write them, every scene value named.
constexpr const char* kDocument = R"({"objects": [
  {"name": "Ads", "components": {
    "AdsOpenAdsSplashScreen": {"IsOff": false, "AdUnitId": "splash", "Session": 3, "TimeSessionFirst": 6.5,
                               "TimeSessionContinue": 4.5, "TimeNoAoa": 1.5},
    "AdsAppOpenAds": {"IsOff": false, "CappingTime": 45, "AdUnitId": "open"},
    "AdsBackFillAdmob": {"IsOff": false, "IsCappingStart": true, "AdUnitId": "backfill", "TimeCapping": 25},
    "AdsBannerAdmob": {"IsOff": false, "IsCollapsible": false, "BannerUnitId": "banner"}}},
  {"name": "Native", "components": {
    "AdsNative": {"AdUnitId": "native", "Icon": "/Native/Content/Icon:engine::RawImage",
                  "ContentPanel": "/Native/Content", "LoadingPanel": "/Native/Loading"}},
   "children": [
     {"name": "Content", "active": false, "children": [{"name": "Icon", "components": {"engine::RawImage": {}}}]},
     {"name": "Loading"}]}]})";

class SecondAdsDocumentsTest : public zorv::test::SecondAdsTest {};

TEST_F(SecondAdsDocumentsTest, TheModulesComeFromSceneDocumentsWithTheirSceneValuesAndReferences) {
    // The roots are indexed in the order of the document's "objects" array: 0 is "Ads" and 1 is
    // "Native".
    auto roots = engine::SceneDocuments::LoadDocumentText(kDocument, "ads");
    ASSERT_TRUE(roots) << roots.error().ToString();
    const auto& ads = *(*roots)[0];
    EXPECT_EQ(ads.GetComponent<AdsOpenAdsSplashScreen>()->Session, 3);
    EXPECT_FLOAT_EQ(ads.GetComponent<AdsOpenAdsSplashScreen>()->TimeNoAoa, 1.5f);
    EXPECT_EQ(ads.GetComponent<AdsAppOpenAds>()->CappingTime, 45);
    EXPECT_TRUE(ads.GetComponent<AdsBackFillAdmob>()->IsCappingStart);
    EXPECT_FALSE(ads.GetComponent<AdsBannerAdmob>()->IsCollapsible);

    // the native panel finds its icon and panels through the document's paths
    ASSERT_TRUE(sdk().CompleteLoad(SecondAdKind::Native));
    // One tick is enough here: int(0.1 * 10 + 0.5) is 1.
    Run(0.1f);
    const auto& native = *(*roots)[1]->GetComponent<AdsNative>();
    ASSERT_TRUE(native.Icon);
    EXPECT_NE(native.Icon->texture(), nullptr);
    // The document writes Content with "active": false, so finding it active shows that the filled
    // ad switched the panels.
    EXPECT_TRUE(native.ContentPanel->activeSelf());
    EXPECT_FALSE(native.LoadingPanel->activeSelf());
}

}  // namespace
