#include "game/popups/PopupAds.h"

#include "game/ads/AdsBannerAdmob.h"
#include "game/ads/AdsDetectRussia.h"
#include "game/ads/AdsManager.h"

void PopupAds::LoadCollapOrMrec() {
    if (AdsDetectRussia::IsRussia()) {
        AdsManager::Instance().ShowMRect();
        return;
    }
    AdsManager::Instance().DestroyBanner();
    // The banner keeps this for as long as it lives, past the popup that asked for it: it holds
    // nothing of the popup.
    AdsBannerAdmob::Instance().LoadCollapsibleBanner([] { AdsManager::Instance().ShowMRect(); });
}

void PopupAds::HideMrec() {
    AdsManager::Instance().HideMRect();
}

void PopupAds::DestroyCollap() {
    AdsBannerAdmob::Instance().DestroyAd();
}
