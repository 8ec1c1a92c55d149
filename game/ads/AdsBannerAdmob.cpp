/*
 * Drives one bottom banner of the second ad SDK through its life. LoadCollapsibleBanner creates
 * the view when none exists and then requests an ad for it; its failure callback passes through
 * CreateBannerView into the listener that Subscribe attaches. Loading, showing, hiding and
 * destroying do nothing once the removal of advertisements is bought.
 */
#include "game/ads/AdsBannerAdmob.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/GameAnalytic.h"
#include "game/ads/ServiceSettings.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(AdsBannerAdmob, IsOff, IsCollapsible, BannerUnitId);

namespace {

bool IsRemoveAds() {
    return ZorvSave::ZorvConfig().IsRemoveAds;
}

}  // namespace

void AdsBannerAdmob::CreateBannerView(std::function<void()> loadFailed) {
    DestroyAd();
    auto* sdk = engine::sdk::Services::Current().secondAds;
    if (!sdk) return;
    const std::string& unit = BannerUnitId.empty() ? ServiceSettings::Current().CollapsibleBannerUnit : BannerUnitId;
    _bannerView = sdk->CreateBannerView(unit, engine::sdk::BannerSize::Standard, engine::sdk::BannerPosition::Bottom);
    Subscribe(*_bannerView, std::move(loadFailed));
    engine::Log::Debug("QKG - AdsBannerAdmob - Create Banner View");
}

void AdsBannerAdmob::Subscribe(engine::sdk::BannerView& view, std::function<void()> loadFailed) {
    // The view is captured by reference because the listener sits in the view's own list: a shared
    // pointer here would keep the view alive through itself.
    view.LoadedCallback.Add(
        Token(), [&view] { engine::Log::Debug("Banner view loaded an ad with response : " + view.ResponseInfo()); });
    // The listener owns the callback from here on and runs it at each failed load of this view,
    // not just the first; an empty one is skipped.
    view.LoadFailedCallback.Add(Token(), [loadFailed = std::move(loadFailed)](const engine::sdk::AdError& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error.Message);
        if (loadFailed) loadFailed();
    });
    view.PaidCallback.Add(Token(), [](const engine::sdk::AdValue& value) {
        engine::Log::Debug("Banner view paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode + ".");
    });
    view.ImpressionRecordedCallback.Add(Token(), [] { engine::Log::Debug("Banner view recorded an impression."); });
    view.ClickedCallback.Add(Token(), [] { engine::Log::Debug("Banner view was clicked."); });
    view.FullScreenContentOpenedCallback.Add(Token(),
                                             [] { engine::Log::Debug("Banner view full screen content opened."); });
    view.FullScreenContentClosedCallback.Add(Token(), [] { engine::Log::Debug("QKG - AdsBannerAdmob - Closed"); });
}

void AdsBannerAdmob::LoadCollapsibleBanner(std::function<void()> loadFailed) {
    if (IsRemoveAds()) return;
    if (!_bannerView) CreateBannerView(std::move(loadFailed));
    // No view at this point means there is no second SDK: nothing is requested and loadFailed is
    // not called.
    if (!_bannerView) return;
    engine::sdk::AdRequest request;
    if (IsCollapsible) request.Extras["collapsible"] = "bottom";
    _bannerView->LoadAd(request);
    engine::Log::Debug("QKG - AdsBannerAdmob - Load collapsible banner ad.");
    // Counted for each request, whatever its outcome.
    GameAnalytic::Collap();
}

void AdsBannerAdmob::ShowAd() {
    if (IsRemoveAds() || !_bannerView) return;
    engine::Log::Debug("Showing banner view.");
    _bannerView->Show();
}

void AdsBannerAdmob::HideAd() {
    if (IsRemoveAds() || !_bannerView) return;
    engine::Log::Debug("Hiding banner view.");
    _bannerView->Hide();
}

void AdsBannerAdmob::DestroyAd() {
    if (IsRemoveAds() || !_bannerView) return;
    engine::Log::Debug("Destroying banner view.");
    _bannerView->Destroy();
    // With the pointer empty, the next LoadCollapsibleBanner builds a new view and so takes the
    // callback given to it.
    _bannerView.reset();
}
