/*
 * Requests a native advertisement whenever the panel is enabled and shows it on a later frame. The
 * SDK's callback only stores the ad and raises nativeAdLoaded; the next Update takes the flag
 * down, fills the icon and swaps the loading panel for the content.
 */
#include "game/ads/AdsNative.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/ServiceSettings.h"

REGISTER_COMPONENT(AdsNative, AdUnitId, Icon, ContentPanel, LoadingPanel);

void AdsNative::OnEnable() {
    RequestNativeAd();
}

void AdsNative::RequestNativeAd() {
    // one that arrived while the panel was away is never shown
    nativeAdLoaded = false;
    auto* sdk = engine::sdk::Services::Current().secondAds;
    if (!sdk) return;
    const std::string& unit = AdUnitId.empty() ? ServiceSettings::Current().NativeUnit : AdUnitId;
    // The reply may come after this component is destroyed; the reference then tests false and the
    // ad is dropped.
    engine::Ref<AdsNative> self(this);
    sdk->LoadNativeAd(
        unit, engine::sdk::AdRequest{},
        [self](std::shared_ptr<engine::sdk::NativeAd> ad) {
            if (!self || !ad) return;
            engine::Log::Debug("Initialization loaded  : " + ad->Headline());
            self->nativeAd = std::move(ad);
            self->nativeAdLoaded = true;
        },
        [](const engine::sdk::AdError&) { engine::Log::Debug("Initialization Failed"); });
}

void AdsNative::Update() {
    if (!nativeAdLoaded) return;
    nativeAdLoaded = false;
    if (nativeAd) {
        if (Icon && !nativeAd->ImageTextures().empty()) {
            const engine::sdk::NativeAdImage& image = nativeAd->ImageTextures().front();
            Icon->SetTexture(image.Width, image.Height, image.Rgba);
        }
        // Without an icon nothing is registered and the message is logged; the panels are swapped
        // all the same.
        if (!Icon || !nativeAd->RegisterIconView(Icon->gameObject())) engine::Log::Debug("Error registering icon");
    }
    if (ContentPanel) ContentPanel->SetActive(true);
    if (LoadingPanel) LoadingPanel->SetActive(false);
}
