#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"
#include "game/ads/UMPStatus.h"
#include "game/foundation/SingletonGame.h"

// The consent flow before the second ad SDK: asks whether a consent form is required, shows
// it when it is (game time stands still meanwhile), then initialises the second ad SDK and,
// once it is ready, releases the modules waiting for it.
class UMP_Admob : public Pellan::SingletonGame<UMP_Admob> {
public:
    // Hashed identifiers of the consent service's test devices (from the service settings).
    static inline std::vector<std::string> TestDeviceIds;
    bool IsDebug = false;  // set in the scene: consent in debug mode

    engine::Callback<UMPStatus> UmpCallback;
    engine::Callback<> AdmobInitCallback;     // the recurring app-open module
    engine::Callback<> AoAInitCallback;       // the splash app-open module; the splash clears it
    engine::Callback<> BackfillInitCallback;  // the back-fill interstitial
    engine::Callback<> AdmobBannerCallback;   // the banner

    // The second ad SDK has finished initialising.
    bool IsLoaded() const { return _isLoaded; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInfoUpdated(const engine::sdk::ServiceError& error);
    void OnFormDismissed(const engine::sdk::ServiceError& error);
    void InitializeSecondSdk();

    bool _isLoaded = false;
    engine::ListenerId _infoListener = 0;
    engine::ListenerId _formListener = 0;
};
