/*
 * Runs the consent flow each time the component is enabled: an information update, then the
 * consent form, then the start of the second ad SDK. When that SDK is up, the init callbacks
 * release the modules waiting for it, among them the splash advertisement. An error at either
 * consent step reports Failed but still starts the SDK, while a refusal does not.
 */
#include "game/ads/UMP_Admob.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/sdk/Services.h"
#include "game/ads/ServiceSettings.h"

REGISTER_COMPONENT(UMP_Admob, IsDebug);

using engine::sdk::ServiceError;

void UMP_Admob::OnEnable() {
    engine::sdk::Consent* consent = engine::sdk::Services::Current().consent;
    engine::Log::Debug(std::string("QKG - START UMP (Debug) ") + (IsDebug ? "True" : "False"));
    if (consent == nullptr) return;
    if (TestDeviceIds.empty()) TestDeviceIds = ServiceSettings::Current().ConsentTestDeviceIds;

    engine::sdk::ConsentRequest request;
    // Debug mode makes the listed test devices count as being in the EEA, so the form can be tried
    // out elsewhere.
    if (IsDebug) {
        request.debug = engine::sdk::ConsentDebugSettings{engine::sdk::DebugGeography::Eea, TestDeviceIds};
        request.tagForUnderAgeOfConsent = false;
    }
    // Drops a listener left from an earlier request, so one answer is not handled twice.
    consent->InfoUpdateCallback.Remove(_infoListener);
    _infoListener = consent->InfoUpdateCallback.Add(Token(), [this](ServiceError error) { OnInfoUpdated(error); });
    consent->RequestInfoUpdate(request);
}

void UMP_Admob::OnDisable() {
    if (engine::sdk::Consent* consent = engine::sdk::Services::Current().consent) {
        consent->InfoUpdateCallback.Remove(_infoListener);
        consent->FormDismissedCallback.Remove(_formListener);
    }
    _infoListener = _formListener = 0;
}

void UMP_Admob::OnInfoUpdated(const ServiceError& error) {
    engine::sdk::Consent* consent = engine::sdk::Services::Current().consent;
    // The listener serves one answer only; the next OnEnable adds a new one.
    consent->InfoUpdateCallback.Remove(_infoListener);
    _infoListener = 0;
    if (error) {
        engine::Log::Debug("QKG ERROR 1: " + *error);
        engine::Time::SetTimeScale(1.f);
        UmpCallback.Invoke(UMPStatus::Failed);
        InitializeSecondSdk();
        return;
    }
    engine::Log::Debug("QKG SHOW UMP");
    engine::Time::SetTimeScale(0.f);  // game time stands still while a form may be up
    UmpCallback.Invoke(UMPStatus::ShowPopup);
    consent->FormDismissedCallback.Remove(_formListener);
    // Must be in place before the form is loaded: OnFormDismissed is what sets game time running
    // again.
    _formListener = consent->FormDismissedCallback.Add(Token(), [this](ServiceError e) { OnFormDismissed(e); });
    consent->LoadAndShowFormIfRequired();
}

// Each way out sets the time scale back to 1, undoing the freeze from OnInfoUpdated. A new branch
// must do the same. Where a status is raised, time is already running when the listeners hear it.
void UMP_Admob::OnFormDismissed(const ServiceError& error) {
    engine::sdk::Consent* consent = engine::sdk::Services::Current().consent;
    consent->FormDismissedCallback.Remove(_formListener);
    _formListener = 0;
    if (error) {
        engine::Log::Debug("QKG ERROR 2: " + *error);
        engine::Time::SetTimeScale(1.f);
        UmpCallback.Invoke(UMPStatus::Failed);
        InitializeSecondSdk();
        return;
    }
    if (consent->CanRequestAds()) {
        engine::Log::Debug("QKG REQUEST ADS");
        engine::Time::SetTimeScale(1.f);
        UmpCallback.Invoke(UMPStatus::CanRequestAds);
        InitializeSecondSdk();
        return;
    }
    // The player refused: no status and no second SDK, but the game must not stay frozen.
    engine::Time::SetTimeScale(1.f);
}

void UMP_Admob::InitializeSecondSdk() {
    engine::sdk::SecondAdSdk* sdk = engine::sdk::Services::Current().secondAds;
    if (sdk == nullptr) return;
    // The lambda holds a bare `this`, and initialization may finish after the component is gone;
    // the weak token is tested before any member is touched.
    std::weak_ptr<void> alive = Token();
    sdk->Initialize([this, alive] {
        if (alive.expired()) return;
        engine::Log::Debug("QKG Admob Init Success");
        // Set before the callbacks, so their listeners already see the loaded state. The app-open
        // listeners are called first.
        _isLoaded = true;
        AoAInitCallback.Invoke();
        AdmobInitCallback.Invoke();
        BackfillInitCallback.Invoke();
        AdmobBannerCallback.Invoke();
    });
}
