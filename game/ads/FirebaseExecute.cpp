/*
 * Starts the analytics dependency check in Awake and finishes the job in OnDependencies when the
 * result arrives. Only an Available result switches on data collection, registers for messages and
 * sets the static flag that GameAnalytic tests. Exceptions of the standard kind are caught at each
 * stage, so the game runs on without analytics.
 */
#include "game/ads/FirebaseExecute.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"

REGISTER_COMPONENT(FirebaseExecute);

using engine::sdk::DependencyStatus;

void FirebaseExecute::Awake() {
    Pellan::SingletonGame<FirebaseExecute>::Awake();
    try {
        // The leading `::` names the global type; inside this class the plain name means the
        // static member.
        RemoteData = std::make_shared<::RemoteData>();
    } catch (const std::exception& e) {
        engine::Log::Debug(e.what());
    }
    engine::sdk::Analytics* analytics = engine::sdk::Services::Current().analytics;
    if (analytics == nullptr) return;  // a host without services: analytics stays off
    try {
        // Added before the check starts, so a result delivered immediately still reaches
        // OnDependencies.
        _dependencies =
            analytics->DependenciesCallback.Add(Token(), [this](DependencyStatus status) { OnDependencies(status); });
        analytics->CheckAndFixDependencies();
    } catch (const std::exception&) {
        // the check could not even start: analytics stays off for this run
    }
}

void FirebaseExecute::OnDestroy() {
    if (engine::sdk::Analytics* analytics = engine::sdk::Services::Current().analytics) {
        analytics->DependenciesCallback.Remove(_dependencies);
        analytics->MessageReceivedCallback.Remove(_message);
        analytics->TokenReceivedCallback.Remove(_token);
    }
}

void FirebaseExecute::OnDependencies(DependencyStatus status) {
    // Stored before the test, so a failed check can be read from the field as well.
    dependencyStatus = status;
    engine::sdk::Analytics* analytics = engine::sdk::Services::Current().analytics;
    if (status != DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           engine::sdk::DependencyStatusName(status));
        return;
    }
    try {
        engine::Log::Debug("Enabling data collection.");
        analytics->SetCollectionEnabled(true);
        engine::Log::Debug("Firebase Messaging Initialized");
        // Messages and tokens are received but ignored; both listeners are in place before
        // registration.
        _message = analytics->MessageReceivedCallback.Add(Token(), [](const engine::sdk::RemoteMessage&) {});
        _token = analytics->TokenReceivedCallback.Add(Token(), [](const std::string&) {});
        analytics->RegisterForMessages();
        // Set last: if a step above throws, the flag is not raised and ready-only events stay
        // dropped.
        isFirebaseInitialized = true;
    } catch (const std::exception&) {
        // analytics stays not ready
    }
}
