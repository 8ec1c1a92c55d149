/*
 * Keeps an app-open advertisement loaded and shows it some time after the app returns to the
 * foreground. LoadAoA wires three sources: the consent module's callback starts the first load,
 * the ads manager reports its own advertisements, and the SDK reports app state changes. A
 * foreground report leads through a delayed routine to ShowAdIfAvailable, where CanShow has the
 * last word. Events of the shown advertisement then start the capping period and request the next
 * one. The flags _isMediationShow and _isCapping are lowered by timed routines.
 */
#include "game/ads/AdsAppOpenAds.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/AdsDetectRussia.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GameAnalytic.h"
#include "game/ads/ServiceSettings.h"
#include "game/ads/UMP_Admob.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(AdsAppOpenAds, IsOff, CappingTime, AdUnitId);

namespace {

constexpr const char* kShowRoutine = "ShowAfterForeground";
constexpr const char* kMediationRoutine = "MediationWindow";
constexpr const char* kCappingRoutine = "CappingPeriod";

constexpr float kShowDelay = 1.5f;        // after a return to the foreground
// Longer than kShowDelay on purpose of order: if an advertisement closes as the app returns, the
// show attempt comes at 1.5 s, while the flag stands until 1.7 s, and is refused.
constexpr float kMediationWindow = 1.7f;  // after a mediation advertisement closes
constexpr float kReloadDelay = 0.5f;
constexpr auto kLifetime = std::chrono::hours(4);

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

engine::sdk::SecondAdSdk* Sdk() {
    return engine::sdk::Services::Current().secondAds;
}

}  // namespace

// The caller passes in its own state, while the purchase and the region are read here. The state
// line is logged before the decision, so a refusal can be traced to its condition.
bool AdsAppOpenAds::CanShow(bool isOff, bool isAdAvailable, bool isShowingAd, const engine::sdk::FullScreenAd* ad,
                            bool isMediationShow) {
    const bool removeAds = ZorvSave::ZorvConfig().IsRemoveAds;
    const bool region = AdsDetectRussia::IsRussia();
    engine::Log::Debug(std::string(TrueFalse(isAdAvailable)) + "||" + TrueFalse(isShowingAd) + "||" +
                       (ad ? ad->ResponseInfo() : std::string()) + "||" + TrueFalse(isMediationShow) + "||" +
                       TrueFalse(removeAds) + " || " + TrueFalse(region));
    if (isOff || !isAdAvailable || isShowingAd || !ad || isMediationShow || removeAds || region) {
        engine::Log::Error("App open ad is not ready yet.");
        return false;
    }
    return true;
}

void AdsAppOpenAds::Start() {
    LoadAoA();
}

// When IsOff is set nothing is wired, so neither loads nor foreground shows start from here.
void AdsAppOpenAds::LoadAoA() {
    if (IsOff) return;
    UMP_Admob::Instance().AdmobInitCallback.Add(Token(), [this] { LoadOpenAds(); });

    _mediation.Reset(&AdsManager::Instance());
    _mediationListener = _mediation->AdsShowCallback.Add(Token(), [this](bool showing) { OnMediationShow(showing); });

    if (auto* sdk = Sdk()) {
        // Remembered so that OnDestroy can tell whether the listener id still belongs to the
        // current SDK.
        _appStateSdk = sdk;
        _appStateListener =
            sdk->AppStateChangedCallback.Add(Token(), [this](engine::sdk::AppStateKind state) { OnAppState(state); });
    }
}

void AdsAppOpenAds::OnDestroy() {
    // the SDK outlives scenes: leave nothing behind in its notifier
    if (_appStateSdk && Sdk() == _appStateSdk) _appStateSdk->AppStateChangedCallback.Remove(_appStateListener);
    _appStateSdk = nullptr;
    if (_mediation) _mediation->AdsShowCallback.Remove(_mediationListener);
}

void AdsAppOpenAds::OnMediationShow(bool showing) {
    if (showing) {
        _isMediationShow = true;
        return;
    }
    // Each close restarts the window: closes at 0 s and 1 s keep the flag up until 2.7 s, not 1.7
    // s.
    StopRoutine(kMediationRoutine);
    StartRoutine(kMediationRoutine, MediationWindow());
}

void AdsAppOpenAds::OnAppState(engine::sdk::AppStateKind state) {
    engine::Log::Debug(std::string("App State is ") +
                       (state == engine::sdk::AppStateKind::Foreground ? "Foreground" : "Background"));
    auto* sdk = Sdk();
    if (!sdk) return;
    // the notifier may speak from another thread: act on the main thread only
    sdk->RunOnMainThread([self = engine::Ref<AdsAppOpenAds>(this), state] {
        // The component may be gone by the time this runs, hence the test of self. Capping is
        // checked here and not in CanShow: with CappingTime 30, a return 29 s after an opening is
        // dropped, although its show would have come at 30.5 s.
        if (!self || state != engine::sdk::AppStateKind::Foreground || self->_isCapping) return;
        // Restarting the delay makes two quick returns to the foreground lead to one show attempt,
        // timed from the later one.
        self->StopRoutine(kShowRoutine);
        self->StartRoutine(kShowRoutine, self->ShowLater());
    });
}

engine::Routine AdsAppOpenAds::ShowLater() {
    co_await engine::WaitForSeconds(kShowDelay);
    ShowAdIfAvailable();
}

engine::Routine AdsAppOpenAds::MediationWindow() {
    co_await engine::WaitForSeconds(kMediationWindow);
    _isMediationShow = false;
}

engine::Routine AdsAppOpenAds::CappingPeriod() {
    co_await engine::WaitForSeconds(static_cast<float>(CappingTime));
    _isCapping = false;
}

engine::Routine AdsAppOpenAds::LoadLater() {
    co_await engine::WaitForSeconds(kReloadDelay);
    LoadOpenAds();
}

// The advertisement already held stays in _ad while the request runs, and is replaced only when
// OnLoaded receives a new one.
void AdsAppOpenAds::LoadOpenAds() {
    engine::Log::Debug("QKG - Init - (AdsAppOpenAds)");
    isShowingAd = false;
    auto* sdk = Sdk();
    if (!sdk) return;
    const std::string& unit = AdUnitId.empty() ? ServiceSettings::Current().AppOpenUnit : AdUnitId;
    sdk->LoadAppOpenAd(unit, engine::sdk::AdRequest{},
                       [self = engine::Ref<AdsAppOpenAds>(this)](std::shared_ptr<engine::sdk::FullScreenAd> ad,
                                                                 std::optional<engine::sdk::AdError> error) {
                           if (self) self->OnLoaded(std::move(ad), std::move(error));
                       });
}

void AdsAppOpenAds::OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError> error) {
    // A failed load leaves the held advertisement and its expiry as they were, and no retry is
    // scheduled.
    if (error || !ad) {
        engine::Log::Debug("QKG (AdsAppOpenAds) - (LoadOpenAds) - Failed: " + (error ? error->Message : std::string()));
        return;
    }
    engine::Log::Debug("QKG (AdsAppOpenAds) - (LoadOpenAds) - Success: " + ad->ResponseInfo());
    // Expiry counts from the load, not the request: one loaded at 10:00 stops being available at
    // 14:00 sharp, as IsAdAvailable compares with a strict less-than.
    _expireTime = engine::Clock::LocalNow() + kLifetime;
    // an earlier advertisement is dropped, not destroyed
    _ad = std::move(ad);
    Subscribe(*_ad);
    OpenAdsShowCallback(OpenAdsStatus::Loaded);
}

void AdsAppOpenAds::Subscribe(engine::sdk::FullScreenAd& ad) {
    ad.PaidCallback.Add(Token(), [](const engine::sdk::AdValue& value) {
        engine::Log::Debug("App open ad paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode + ".");
    });
    ad.ImpressionRecordedCallback.Add(Token(), [] { engine::Log::Debug("App open ad recorded an impression."); });
    ad.ClickedCallback.Add(Token(), [this] {
        engine::Log::Debug("App open ad was clicked.");
        LoadOpenAds();
    });
    ad.FullScreenContentOpenedCallback.Add(Token(), [this] {
        engine::Log::Debug("App open ad full screen content opened.");
        isShowingAd = true;
        OpenAdsShowCallback(OpenAdsStatus::Show);
        // Capping counts from the opening, not the close. The guard keeps a second opening within
        // the period from starting another routine beside the first.
        if (!_isCapping) {
            _isCapping = true;
            StartRoutine(kCappingRoutine, CappingPeriod());
        }
        GameAnalytic::OpenAds();
        LoadOpenAds();
    });
    ad.FullScreenContentClosedCallback.Add(Token(), [this] {
        engine::Log::Debug("App open ad full screen content closed.");
        // whichever advertisement is held now goes, even one loaded while this one showed
        DestroyAoa();
        LoadOpenAds();
        OpenAdsShowCallback(OpenAdsStatus::Close);
    });
    ad.FullScreenContentFailedCallback.Add(Token(), [this](const engine::sdk::AdError& error) {
        engine::Log::Error("App open ad failed to open full screen content with error : " + error.Message);
        isShowingAd = false;
        // Dropped before the new request goes out, so the advertisement that request delivers
        // cannot be the one destroyed.
        DestroyAoa();
        LoadOpenAds();
        OpenAdsShowCallback(OpenAdsStatus::Failed);
    });
}

bool AdsAppOpenAds::IsAdAvailable() const {
    return _ad && _ad->CanShowAd() && engine::Clock::LocalNow() < _expireTime;
}

void AdsAppOpenAds::ShowAdIfAvailable() {
    if (!CanShow(IsOff, IsAdAvailable(), isShowingAd, _ad.get(), _isMediationShow)) return;
    engine::Log::Debug("Showing app open ad.");
    _ad->Show();
}

void AdsAppOpenAds::DestroyAoa() {
    if (!_ad) return;
    _ad->Destroy();
    _ad.reset();
}

void AdsAppOpenAds::DestroyAoaMenu() {
    // The flag is set only once there is something to drop, so a call made with no advertisement
    // loaded does not use up the single chance.
    if (_isDestroy || !_ad) return;
    _isDestroy = true;
    DestroyAoa();
    StartRoutine(LoadLater());
}
