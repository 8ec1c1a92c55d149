#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"

namespace engine::sdk {

// Where the consent service believes the device is. Debug settings may pretend a region.
enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    // Hashed identifiers of the devices on which the debug geography applies.
    std::vector<std::string> testDeviceIds;
};

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debug;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// The consent service: it learns whether a consent form is required where the player is,
// shows that form when it is, and tells whether advertisements may be requested.
// Every reply comes later, on the main thread.
class Consent {
public:
    virtual ~Consent() = default;

    // Asks for the current consent information; answered by InfoUpdateCallback.
    virtual void RequestInfoUpdate(const ConsentRequest& request) = 0;
    // Shows the consent form when the last information says one is required, else closes at
    // once; answered by FormDismissedCallback (an error when no information was updated yet).
    virtual void LoadAndShowFormIfRequired() = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus Status() const = 0;

    Callback<ServiceError> InfoUpdateCallback;
    Callback<ServiceError> FormDismissedCallback;
};

}  // namespace engine::sdk
