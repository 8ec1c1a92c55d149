#pragma once

#include <string>
#include <utility>

#include "engine/sdk/Consent.h"
#include "engine/sdk/SimulatedTimeline.h"

namespace engine::sdk {

// A consent service that runs on the device alone. It holds the player's answer for the run
// (like the stored answer of the real service) and decides "required" by the region: the
// debug geography of the request when this device is one of its test devices, the device's
// own region otherwise.
class SimulatedConsent final : public Consent {
public:
    struct Settings {
        double updateDelay = 0.5;  // seconds until an information update answers
        double formDelay = 0.25;   // seconds until a form that is not required closes
        bool deviceInEea = false;  // the device's real region
        std::string deviceId;      // this device's hashed identifier
    };

    SimulatedConsent() : SimulatedConsent(Settings{}) {}
    explicit SimulatedConsent(Settings settings) : _settings(std::move(settings)) {}

    void RequestInfoUpdate(const ConsentRequest& request) override;
    void LoadAndShowFormIfRequired() override;
    bool CanRequestAds() const override;
    ConsentStatus Status() const override { return _status; }

    void Advance(double seconds) { _timeline.Advance(seconds); }

    // Test controls.
    // Where the device really is (a form is required in the EEA).
    void SetDeviceInEea(bool inEea) { _settings.deviceInEea = inEea; }
    void FailNextUpdate(std::string message) { _nextUpdateError = std::move(message); }
    void FailNextForm(std::string message) { _nextFormError = std::move(message); }
    bool IsFormShowing() const { return _formShowing; }
    // Answers the form that is showing: accepting obtains consent; declining closes it
    // without a decision, so advertisements still may not be requested. The dismissal is
    // reported from the next Advance. Does nothing when no form shows.
    void AnswerForm(bool accept);
    // Forgets the stored answer, as a reinstall would.
    void ResetConsent();
    int FormsShown() const { return _formsShown; }
    const ConsentRequest& LastRequest() const { return _lastRequest; }

private:
    bool RequiredByRegion(const ConsentRequest& request) const;

    Settings _settings;
    SimulatedTimeline _timeline;
    ConsentStatus _status = ConsentStatus::Unknown;
    ConsentRequest _lastRequest;
    ServiceError _nextUpdateError;
    ServiceError _nextFormError;
    bool _consentGiven = false;
    bool _formShowing = false;
    int _formsShown = 0;
};

}  // namespace engine::sdk
