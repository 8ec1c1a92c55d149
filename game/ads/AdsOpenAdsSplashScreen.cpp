/*
 * Counts the game's start in the stored preferences and, unless switched off, requests one
 * app-open advertisement when UMP_Admob signals that the second ad SDK is up. OnLoaded keeps the
 * advertisement, hooks up its callbacks and shows it at once if the splash is still running;
 * otherwise the foreground listener from Start can show it through ShowAdIfAvailable. Closing or a
 * failed display releases it and reports through OpenAdsShowCallback, and no replacement is
 * requested here.
 */
#include "game/ads/AdsOpenAdsSplashScreen.h"

#include <chrono>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsAppOpenAds.h"
#include "game/ads/GameAnalytic.h"
#include "game/ads/ServiceSettings.h"
#include "game/ads/UMP_Admob.h"
#include "game/foundation/GameContext.h"

REGISTER_COMPONENT(AdsOpenAdsSplashScreen, IsOff, AdUnitId, Session, TimeSessionFirst, TimeSessionContinue, TimeNoAoa);

namespace {

// Added to the local time when an advertisement arrives: one loaded at 10:00 stops being available
// at 14:00.
constexpr auto kLifetime = std::chrono::hours(4);

// Looked up again on each call and null on a host without this SDK, so callers test the result.
engine::sdk::SecondAdSdk* Sdk() {
    return engine::sdk::Services::Current().secondAds;
}

}  // namespace

void AdsOpenAdsSplashScreen::Start() {
    // Must run before the request below: OnLoaded and GetTimeAoa compare the stored count with
    // `Session` and expect this start to be included.
    NextSession();
    if (IsOff) return;
    UMP_Admob::Instance().AoAInitCallback.Add(Token(), [this] { RequestAndShowStartGame(); });
    if (auto* sdk = Sdk()) {
        // Remembered so that OnDestroy can tell whether the listener id still belongs to the
        // current SDK.
        _appStateSdk = sdk;
        _appStateListener = sdk->AppStateChangedCallback.Add(Token(), [this, sdk](engine::sdk::AppStateKind state) {
            // the notifier may speak from another thread: act on the main thread only
            sdk->RunOnMainThread([self = engine::Ref<AdsOpenAdsSplashScreen>(this), state] {
                // The task may run after this component is gone, so the Ref is tested before it is
                // used.
                if (self && state == engine::sdk::AppStateKind::Foreground) self->ShowAdIfAvailable();
            });
        });
    }
}

void AdsOpenAdsSplashScreen::OnDestroy() {
    // The pointers are compared before the remembered one is used: if the services were replaced
    // meanwhile, the old SDK is not touched.
    if (_appStateSdk && Sdk() == _appStateSdk) _appStateSdk->AppStateChangedCallback.Remove(_appStateListener);
    _appStateSdk = nullptr;
}

void AdsOpenAdsSplashScreen::NextSession() {
    engine::Prefs::SetInt(kSessionKey, engine::Prefs::GetInt(kSessionKey, 0) + 1);
}

// With `Session` at 2, the first start stores 1 and gives false; the second stores 2 and gives
// true.
bool AdsOpenAdsSplashScreen::IsCanOpen() const {
    return engine::Prefs::GetInt(kSessionKey, 0) >= Session;
}

// Compares with 1 rather than 0 because NextSession has already counted the running start.
bool AdsOpenAdsSplashScreen::IsSessionFirst() const {
    return engine::Prefs::GetInt(kSessionKey, 0) == 1;
}

bool AdsOpenAdsSplashScreen::IsSplashScreen() {
    return engine::SceneManager::ActiveSceneName() == "SplashScene";
}

// The `Session` test comes first, so TimeSessionFirst is reached only when `Session` is 1 or less.
// With the defaults, start 1 gives 2 seconds and start 2 gives 4.
float AdsOpenAdsSplashScreen::GetTimeAoa() const {
    if (!IsCanOpen()) return TimeNoAoa;
    return IsSessionFirst() ? TimeSessionFirst : TimeSessionContinue;
}

void AdsOpenAdsSplashScreen::RequestAndShowStartGame() {
    engine::Log::Debug("QKG - Init - (AdsOpenAdsSplashScreen)");
    auto* sdk = Sdk();
    if (!sdk) return;
    const std::string& unit = AdUnitId.empty() ? ServiceSettings::Current().SplashOpenUnit : AdUnitId;
    // The reply can arrive after the scene has changed; the Ref lets it be dropped if the
    // component no longer exists.
    sdk->LoadAppOpenAd(unit, engine::sdk::AdRequest{},
                       [self = engine::Ref<AdsOpenAdsSplashScreen>(this)](std::shared_ptr<engine::sdk::FullScreenAd> ad,
                                                                          std::optional<engine::sdk::AdError> error) {
                           if (self) self->OnLoaded(std::move(ad), std::move(error));
                       });
}

void AdsOpenAdsSplashScreen::OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad,
                                      std::optional<engine::sdk::AdError> error) {
    // A missing advertisement counts as a failure even without an error, hence the guarded
    // message. The load ends here with a log line; no status is raised.
    if (error || !ad) {
        engine::Log::Debug("QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Failed: " +
                           (error ? error->Message : std::string()));
        return;
    }
    engine::Log::Debug("QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Success: " + ad->ResponseInfo());
    _expireTime = engine::Clock::LocalNow() + kLifetime;
    _ad = std::move(ad);
    // Done before the possible show below, so the opened, closed and failed events find their
    // listeners.
    Subscribe(*_ad);
    // the splash may have moved on while the advertisement loaded
    if (IsCanOpen() && IsSplashScreen() && GameContext::IsSplashScreen) {
        engine::Log::Debug("QKG (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Show On Splash Screen");
        ShowAdIfAvailable();
    }
}

void AdsOpenAdsSplashScreen::Subscribe(engine::sdk::FullScreenAd& ad) {
    ad.PaidCallback.Add(Token(), [](const engine::sdk::AdValue& value) {
        engine::Log::Debug("App open ad paid " + std::to_string(value.ValueMicros) + " " + value.CurrencyCode + ".");
    });
    ad.ImpressionRecordedCallback.Add(Token(), [] { engine::Log::Debug("App open ad recorded an impression."); });
    ad.ClickedCallback.Add(Token(), [] { engine::Log::Debug("App open ad was clicked."); });
    ad.FullScreenContentOpenedCallback.Add(Token(), [this] {
        engine::Log::Debug("App open ad full screen content opened.");
        isShowingAd = true;
        GameAnalytic::OpenAds();
    });
    ad.FullScreenContentClosedCallback.Add(Token(), [this] {
        engine::Log::Debug("App open ad full screen content closed.");
        // Released before the report, so a listener that asks IsAdAvailable is already told false.
        DestroyAd();
        OpenAdsShowCallback(OpenAdsStatus::Close);
    });
    ad.FullScreenContentFailedCallback.Add(Token(), [this](const engine::sdk::AdError& error) {
        engine::Log::Error("App open ad failed to open full screen content with error : " + error.Message);
        isShowingAd = false;
        DestroyAd();
        OpenAdsShowCallback(OpenAdsStatus::Failed);
    });
}

void AdsOpenAdsSplashScreen::DestroyAd() {
    if (!_ad) return;
    _ad->Destroy();
    _ad.reset();
}

// The null test must stay first, as CanShowAd is called through the pointer.
bool AdsOpenAdsSplashScreen::IsAdAvailable() const {
    return _ad && _ad->CanShowAd() && engine::Clock::LocalNow() < _expireTime;
}

void AdsOpenAdsSplashScreen::ShowAdIfAvailable() {
    // CanShow has to refuse when no advertisement is held, because _ad is dereferenced below
    // without another test.
    if (!AdsAppOpenAds::CanShow(IsOff, IsAdAvailable(), isShowingAd, _ad.get(), _isMediationShow)) return;
    engine::Log::Debug("Showing app open ad.");
    _ad->Show();
}
