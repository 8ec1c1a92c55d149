#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Clock.h"
#include "engine/sdk/SecondAdSdk.h"
#include "game/ads/OpenAdsStatus.h"
#include "game/foundation/SingletonGame.h"

// The app-open advertisement of the game's start: one per run, asked for as soon as the second
// ad SDK is ready and shown over the splash scene once the game has been started `Session`
// times; when it was not shown there, a return of the app to the foreground while the module
// exists shows it. It counts the game's starts and tells the splash scene how long to wait.
class AdsOpenAdsSplashScreen : public Pellan::SingletonGame<AdsOpenAdsSplashScreen> {
public:
    // The stored number of game starts.
    static constexpr const char* kSessionKey = "open_session_splash";

    // --- set in the scene; an empty unit is taken from the service settings ---
    bool IsOff = false;  // no advertisement; the starts are still counted
    std::string AdUnitId;
    int Session = 2;                  // the start from which the advertisement may show
    float TimeSessionFirst = 5.f;     // splash length on the very first start
    float TimeSessionContinue = 4.f;  // on later starts that may show it
    float TimeNoAoa = 2.f;            // on starts before `Session`

    // Status reports; the splash scene listens for the close or the failure.
    engine::Callback<OpenAdsStatus> OpenAdsShowCallback;

    // Counts the start and, unless IsOff, waits for the second ad SDK.
    void Start() override;
    void OnDestroy() override;

    void NextSession();
    void RequestAndShowStartGame();
    void ShowAdIfAvailable();
    bool IsAdAvailable() const;
    bool IsCanOpen() const;
    bool IsSessionFirst() const;
    // The active scene is the splash scene.
    static bool IsSplashScreen();
    // Seconds the splash scene waits for the advertisement.
    float GetTimeAoa() const;

    // --- for tests ---
    bool HasAd() const { return static_cast<bool>(_ad); }
    bool IsShowingAd() const { return isShowingAd; }

private:
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError> error);
    void Subscribe(engine::sdk::FullScreenAd& ad);
    void DestroyAd();

    std::shared_ptr<engine::sdk::FullScreenAd> _ad;
    bool isShowingAd = false;
    bool _isMediationShow = false;  // no mediation advertisement plays over the splash
    engine::LocalTime _expireTime{};

    engine::sdk::SecondAdSdk* _appStateSdk = nullptr;
    engine::ListenerId _appStateListener = 0;
};
