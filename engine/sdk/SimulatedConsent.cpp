/*
 * Runs the consent flow as a state machine over _status. RequestInfoUpdate settles whether consent
 * is needed, LoadAndShowFormIfRequired then puts up the form or reports a dismissal at once due,
 * and AnswerForm closes it. An update has to answer before a form can show, because the form needs
 * the status Required.
 */
#include "engine/sdk/SimulatedConsent.h"

#include <algorithm>

namespace engine::sdk {

bool SimulatedConsent::RequiredByRegion(const ConsentRequest& request) const {
    if (request.debug && request.debug->geography != DebugGeography::Disabled) {
        const auto& ids = request.debug->testDeviceIds;
        // For a listed test device the debug geography overrides the real region: with deviceInEea
        // true and a geography other than Eea or Disabled, the result is false.
        if (std::find(ids.begin(), ids.end(), _settings.deviceId) != ids.end())
            return request.debug->geography == DebugGeography::Eea;
    }
    return _settings.deviceInEea;
}

void SimulatedConsent::RequestInfoUpdate(const ConsentRequest& request) {
    _lastRequest = request;
    ServiceError error = std::exchange(_nextUpdateError, std::nullopt);
    _timeline.After(_settings.updateDelay, [this, request, error] {
        // A failed update leaves _status as it was, so an earlier Obtained still allows
        // advertisements.
        if (!error) {
            if (!RequiredByRegion(request))
                _status = ConsentStatus::NotRequired;
            else
                _status = _consentGiven ? ConsentStatus::Obtained : ConsentStatus::Required;
        }
        InfoUpdateCallback(error);
    });
}

void SimulatedConsent::LoadAndShowFormIfRequired() {
    ServiceError error = std::exchange(_nextFormError, std::nullopt);
    if (!error && _status == ConsentStatus::Unknown) error = "consent information was not updated";
    if (error || _status != ConsentStatus::Required) {
        _timeline.After(_settings.formDelay, [this, error] { FormDismissedCallback(error); });
        return;
    }
    if (_formShowing) return;  // the form on screen answers every request for it
    _formShowing = true;
    ++_formsShown;
}

void SimulatedConsent::AnswerForm(bool accept) {
    if (!_formShowing) return;
    _formShowing = false;
    // Declining leaves the status Required, so the form can be requested again.
    if (accept) {
        _consentGiven = true;
        _status = ConsentStatus::Obtained;
    }
    _timeline.After(0.0, [this] { FormDismissedCallback(std::nullopt); });
}

bool SimulatedConsent::CanRequestAds() const {
    return _status == ConsentStatus::NotRequired || _status == ConsentStatus::Obtained;
}

void SimulatedConsent::ResetConsent() {
    _consentGiven = false;
    // A form on screen goes away here without a FormDismissedCallback.
    _formShowing = false;
    _status = ConsentStatus::Unknown;
}

}  // namespace engine::sdk
