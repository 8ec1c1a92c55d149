#pragma once

#include <memory>

#include "engine/core/Callback.h"
#include "engine/sdk/Analytics.h"
#include "game/ads/RemoteData.h"
#include "game/foundation/SingletonGame.h"

// Brings the analytics service up: its start-up check, then data collection and the messaging
// module. Until the check has succeeded analytics is not ready and the "ready only" events of
// GameAnalytic are dropped.
class FirebaseExecute : public Pellan::SingletonGame<FirebaseExecute> {
public:
    engine::sdk::DependencyStatus dependencyStatus = engine::sdk::DependencyStatus::UnavailableOther;
    // True once analytics is ready; it stays so for the rest of the run.
    static inline bool isFirebaseInitialized = false;
    // The capping-time notification the interstitial capping listens to; nothing raises it.
    engine::Callback<int> OnTimeCappingInter;
    static inline std::shared_ptr<::RemoteData> RemoteData;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependencies(engine::sdk::DependencyStatus status);

    engine::ListenerId _dependencies = 0;
    engine::ListenerId _message = 0;
    engine::ListenerId _token = 0;
};
