#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/SecondAdSdk.h"
#include "game/foundation/SingletonGame.h"

class UMP_Admob;

// The back-fill interstitial of the second ad SDK: loaded once that SDK is ready and again
// after each close, shown by the ads facade when the mediation SDK has no interstitial, with a
// capping gap of its own.
class AdsBackFillAdmob : public Pellan::SingletonGame<AdsBackFillAdmob> {
public:
    // --- set in the scene; an empty unit is taken from the service settings ---
    bool IsOff = false;
    bool IsCappingStart = false;
    std::string AdUnitId;
    int TimeCapping = 20;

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
    void Subscribe(engine::sdk::FullScreenAd& ad);
    engine::Routine Gap();

    std::shared_ptr<engine::sdk::FullScreenAd> _interstitialAd;
    bool _isCanShowInter = false;
    engine::Ref<UMP_Admob> _ump;
    engine::ListenerId _initListener = 0;
};
