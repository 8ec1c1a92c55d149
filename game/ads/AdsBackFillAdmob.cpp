/*
 * Holds one interstitial of the second ad SDK and shows it on request, with a minimum gap between
 * shows. The consent module's back-fill callback triggers the first LoadAd, and each close of a
 * shown advertisement triggers the next. ShowAd needs both a showable advertisement and
 * _isCanShowInter, the gate that Capping shuts and the Gap routine reopens. AdsShowCallback tells
 * listeners true on opening and false on closing.
 */
#include "game/ads/AdsBackFillAdmob.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/GameAnalytic.h"
#include "game/ads/ServiceSettings.h"
#include "game/ads/UMP_Admob.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(AdsBackFillAdmob, IsOff, IsCappingStart, AdUnitId, TimeCapping);

namespace {

constexpr const char* kGapRoutine = "BackFillGap";

bool IsRemoveAds() {
    return ZorvSave::ZorvConfig().IsRemoveAds;
}

}  // namespace

void AdsBackFillAdmob::Start() {
    if (IsOff) return;
    _ump.Reset(&UMP_Admob::Instance());
    _initListener = _ump->BackfillInitCallback.Add(Token(), [this] { LoadAd(); });
    // With IsCappingStart the first show has to wait a full gap; otherwise the gate is open at
    // once. Without either branch it would stay shut, as the field starts out false.
    if (IsCappingStart) {
        Capping();
    } else {
        _isCanShowInter = true;
    }
}

void AdsBackFillAdmob::OnDestroy() {
    // _ump is empty when Start returned early because of IsOff, so there may be no listener to
    // remove.
    if (_ump) _ump->BackfillInitCallback.Remove(_initListener);
}

void AdsBackFillAdmob::LoadAd() {
    // For a player who removed advertisements this returns before DestroyAd, so one already loaded
    // stays held, but ShowAd refuses to show it.
    if (IsRemoveAds()) return;
    engine::Log::Debug("QKG - Init - (AdsBackFillAdmob)");
    // The held advertisement goes before the request, so HasAd is false until a load succeeds.
    DestroyAd();
    engine::Log::Debug("Loading interstitial ad.");
    auto* sdk = engine::sdk::Services::Current().secondAds;
    if (!sdk) return;
    const std::string& unit = AdUnitId.empty() ? ServiceSettings::Current().BackFillUnit : AdUnitId;
    sdk->LoadInterstitialAd(unit, engine::sdk::AdRequest{},
                            [self = engine::Ref<AdsBackFillAdmob>(this)](std::shared_ptr<engine::sdk::FullScreenAd> ad,
                                                                         std::optional<engine::sdk::AdError> error) {
                                // The answer may arrive after the component is destroyed; it is
                                // then dropped.
                                if (self) self->OnLoaded(std::move(ad), std::move(error));
                            });
}

void AdsBackFillAdmob::OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad,
                                std::optional<engine::sdk::AdError> error) {
    // no retry on failure: the next close of a shown one, or the next scene, loads again
    if (error) {
        engine::Log::Error("Interstitial ad failed to load an ad with error : " + error->Message);
        return;
    }
    if (!ad) {
        engine::Log::Error("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    engine::Log::Debug("Interstitial ad loaded with response : " + ad->ResponseInfo());
    _interstitialAd = std::move(ad);
    Subscribe(*_interstitialAd);
}

void AdsBackFillAdmob::Subscribe(engine::sdk::FullScreenAd& ad) {
    ad.PaidCallback.Add(Token(), [](const engine::sdk::AdValue& value) {
        engine::Log::Debug("Interstitial ad paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode +
                           ".");
    });
    ad.ImpressionRecordedCallback.Add(Token(), [] { engine::Log::Debug("Interstitial ad recorded an impression."); });
    ad.ClickedCallback.Add(Token(), [] { engine::Log::Debug("Interstitial ad was clicked."); });
    ad.FullScreenContentOpenedCallback.Add(Token(), [this] {
        engine::Log::Debug("Interstitial ad full screen content opened.");
        AdsShowCallback(true);
        GameAnalytic::BackFill();
    });
    ad.FullScreenContentClosedCallback.Add(Token(), [this] {
        engine::Log::Debug("Interstitial ad full screen content closed.");
        // The replacement is requested before listeners hear false, so by then the closed
        // advertisement has already been let go.
        LoadAd();
        AdsShowCallback(false);
    });
    ad.FullScreenContentFailedCallback.Add(Token(), [](const engine::sdk::AdError& error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.Message);
    });
}

void AdsBackFillAdmob::ShowAd() {
    if (IsOff || IsRemoveAds()) return;
    // A running gap ends in the same "not ready" message as a missing advertisement.
    if (_interstitialAd && _interstitialAd->CanShowAd() && _isCanShowInter) {
        engine::Log::Debug("Showing interstitial ad.");
        _interstitialAd->Show();
        // The gap runs from the call to Show, not from the close: with TimeCapping 20, a show at 0
        // s shuts the gate until 20 s.
        Capping();
        return;
    }
    engine::Log::Error("Interstitial ad is not ready yet.");
}

// Same as ShowAd, which already checks the gap.
void AdsBackFillAdmob::ShowAdByCapping() {
    ShowAd();
}

void AdsBackFillAdmob::Capping() {
    _isCanShowInter = false;
    // Stopping the earlier routine keeps it from opening the gate too soon: with a gap of 20,
    // calls at 0 s and 15 s open it at 35 s, not 20 s.
    StopRoutine(kGapRoutine);
    StartRoutine(kGapRoutine, Gap());
}

engine::Routine AdsBackFillAdmob::Gap() {
    co_await engine::WaitForSeconds(static_cast<float>(TimeCapping));
    _isCanShowInter = true;
}

void AdsBackFillAdmob::DestroyAd() {
    if (!_interstitialAd) return;
    engine::Log::Debug("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void AdsBackFillAdmob::LogResponseInfo() {
    if (_interstitialAd) engine::Log::Debug(_interstitialAd->ResponseInfo());
}
