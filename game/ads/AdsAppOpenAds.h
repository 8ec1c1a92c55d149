#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/SecondAdSdk.h"
#include "game/ads/OpenAdsStatus.h"
#include "game/foundation/SingletonGame.h"

class AdsManager;

// The recurring app-open advertisement of the second ad SDK: keeps one loaded once that SDK is
// ready, and shows it 1.5 s after each return of the app to the foreground, at most once per
// capping period, never just after a full-screen advertisement of the mediation SDK (nor for
// 1.7 s after one closes), never in the region where the mediation SDK serves app-open
// advertisements, and never for a player who bought the removal of advertisements. A loaded
// advertisement is good for 4 hours.
class AdsAppOpenAds : public Pellan::SingletonGame<AdsAppOpenAds> {
public:
    // --- set in the scene; an empty unit is taken from the service settings ---
    bool IsOff = false;
    int CappingTime = 30;  // seconds between two foreground advertisements
    std::string AdUnitId;

    // Status reports; nothing in the game listens.
    engine::Callback<OpenAdsStatus> OpenAdsShowCallback;

    // Wires the module at its first frame (LoadAoA).
    void Start() override;
    void OnDestroy() override;

    void LoadAoA();
    void LoadOpenAds();
    void ShowAdIfAvailable();
    // Loaded, showable by the SDK's word, and not expired.
    bool IsAdAvailable() const;
    void DestroyAoa();
    // The first time only, and only with an advertisement loaded: drops it and asks for a new
    // one half a second later.
    void DestroyAoaMenu();

    // The check both app-open modules make before a show: writes the line of the state they
    // decide by, then the refusal when one condition fails. True when the show may go ahead.
    static bool CanShow(bool isOff, bool isAdAvailable, bool isShowingAd, const engine::sdk::FullScreenAd* ad,
                        bool isMediationShow);

    // --- for tests ---
    bool HasAd() const { return static_cast<bool>(_ad); }
    bool IsShowingAd() const { return isShowingAd; }
    bool IsMediationShow() const { return _isMediationShow; }
    bool IsCapping() const { return _isCapping; }

private:
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError> error);
    void Subscribe(engine::sdk::FullScreenAd& ad);
    void OnAppState(engine::sdk::AppStateKind state);
    void OnMediationShow(bool showing);
    engine::Routine ShowLater();
    engine::Routine MediationWindow();
    engine::Routine CappingPeriod();
    engine::Routine LoadLater();

    std::shared_ptr<engine::sdk::FullScreenAd> _ad;
    bool isShowingAd = false;
    bool _isMediationShow = false;
    bool _isCapping = false;
    engine::LocalTime _expireTime{};
    bool _isDestroy = false;

    engine::sdk::SecondAdSdk* _appStateSdk = nullptr;
    engine::ListenerId _appStateListener = 0;
    engine::Ref<AdsManager> _mediation;
    engine::ListenerId _mediationListener = 0;
};
