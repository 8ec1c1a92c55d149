#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/sdk/SecondAdSdk.h"
#include "game/foundation/SingletonGame.h"

// The back-fill interstitial of the second ad SDK: loaded once that SDK is ready and again
// after each close, shown by the ads facade when the mediation SDK has no interstitial, with a
// capping gap of its own.
class AdsBackFillAdmob : public Pellan::SingletonGame<AdsBackFillAdmob> {
public:
    // --- set in the scene; an empty unit is taken from the service settings ---
    bool IsOff = false;
    bool IsCappingStart = false;
    std::string AdUnitId;
    int TimeCapping = 0;

    engine::Callback<bool> AdsShowCallback;

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();
    void ShowAdByCapping();
    void Capping();
    void DestroyAd();
    void LogResponseInfo();

    bool IsCanShowInter() const { return _isCanShowInter; }
    bool HasAd() const { return static_cast<bool>(_interstitialAd); }

private:
    void OnLoaded(std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError> error);
    engine::Routine Gap();

    std::shared_ptr<engine::sdk::FullScreenAd> _interstitialAd;
    bool _isCanShowInter = false;
    engine::ListenerId _initListener = 0;
};
