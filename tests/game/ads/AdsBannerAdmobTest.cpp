/*
 * Checks the bottom banner's requests, its single view and its failure callback against the
 * simulated SDK. A load creates the view if there is none and sends a request, whose result
 * arrives during later frames or is forced with FailLoad(). Removed ads block both loading and
 * destroying.
 */
#include "game/ads/AdsBannerAdmob.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/save/ZorvSave.h"
#include "tests/game/ads/SecondAdsTest.h"

using engine::sdk::SecondAdKind;

namespace {

class AdsBannerAdmobTest : public zorv::test::SecondAdsTest {
protected:
    AdsBannerAdmobTest() { banner.BannerUnitId = "banner-unit"; }

    AdsBannerAdmob& banner = engine::GameObject::Create("Banner").AddComponent<AdsBannerAdmob>();
    // Records which failure callbacks ran, and in what order.
    std::vector<std::string> fallbacks;
};

struct RequestCase {
    const char* what;
    bool isCollapsible;
    // The exact extras expected, so a plain banner must send none at all.
    std::map<std::string, std::string> extras;
    friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.what; }
};

class AdsBannerAdmobRequest : public AdsBannerAdmobTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AdsBannerAdmobRequest, ABannerAtTheBottomAsksToOpenExpandedOnlyWhenCollapsible) {
    banner.IsCollapsible = GetParam().isCollapsible;
    banner.LoadCollapsibleBanner([this] { fallbacks.push_back("mrec"); });
    // The request is sent within the call itself; no frame has run yet.
    ASSERT_TRUE(sdk().LastBannerRequest().has_value());
    EXPECT_EQ(sdk().LastBannerRequest()->Extras, GetParam().extras);
    EXPECT_EQ(LineAfter("QKG - AdsBannerAdmob - Create Banner View"),
              "QKG - AdsBannerAdmob - Load collapsible banner ad.");
    EXPECT_TRUE(HasEvent("i_collap"));

    Run(1.1f);
    EXPECT_EQ(Count("Banner view loaded an ad with response : simulated response for banner-unit"), 1);
    EXPECT_EQ(Count("Banner view recorded an impression."), 1);
    EXPECT_EQ(Count("Banner view paid 1500 USD."), 1);
    EXPECT_TRUE(fallbacks.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsBannerAdmobRequest,
                         ::testing::Values(RequestCase{"Collapsible", true, {{"collapsible", "bottom"}}},
                                           RequestCase{"Plain", false, {}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsBannerAdmobTest, ASecondLoadReusesTheViewAndAFailureCallsTheFirstCallback) {
    // The view keeps the callback it was given when it was created. The second call reuses that
    // view, so its own callback is not heard, and a failure runs one fallback and not two.
    banner.LoadCollapsibleBanner([this] { fallbacks.push_back("first"); });
    banner.LoadCollapsibleBanner([this] { fallbacks.push_back("second"); });
    EXPECT_EQ(Count("QKG - AdsBannerAdmob - Create Banner View"), 1);
    EXPECT_EQ(Count("QKG - AdsBannerAdmob - Load collapsible banner ad."), 2);
    ASSERT_TRUE(sdk().FailLoad(SecondAdKind::Banner));
    EXPECT_TRUE(HasError("Banner view failed to load an ad with error : No fill"));
    EXPECT_EQ(fallbacks, std::vector<std::string>{"first"});
    // Two loads were asked for but just one was pending, and the failure above used it up.
    EXPECT_FALSE(sdk().FailLoad(SecondAdKind::Banner)) << "the second load replaced the first";
}

TEST_F(AdsBannerAdmobTest, DestroyingRemovesTheViewUnlessAdsAreRemoved) {
    banner.LoadCollapsibleBanner(nullptr);
    ZorvSave::RemoveAds();
    banner.DestroyAd();
    EXPECT_TRUE(banner.HasBannerView()) << "left in place";
    EXPECT_EQ(Count("Destroying banner view."), 0);
    // The count stays at the one load made before ads were removed.
    banner.LoadCollapsibleBanner(nullptr);
    EXPECT_EQ(Count("QKG - AdsBannerAdmob - Load collapsible banner ad."), 1) << "no load either";

    // The flag is put back directly so that DestroyAd() gets past its check and the same view can
    // be removed.
    ZorvSave::ZorvConfig().IsRemoveAds = false;
    banner.DestroyAd();
    EXPECT_FALSE(banner.HasBannerView());
    EXPECT_EQ(Count("Destroying banner view."), 1);
    // The first load was never completed. This is long enough for it to arrive, as in the request
    // cases, so a zero count shows that destroying the view cancelled its result.
    Run(1.1f);
    EXPECT_EQ(Count("Banner view loaded an ad with response : simulated response for banner-unit"), 0)
        << "a destroyed view shows nothing";
}

}  // namespace
