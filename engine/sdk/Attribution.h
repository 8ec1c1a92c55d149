#pragma once

#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"

namespace engine::sdk {

// One paid impression as the ad network reports it.
struct AttributedRevenue {
    // The ad-revenue module's code for the mediation SDK that reported the impression.
    static constexpr const char* kMediationSdk = "mediation";

    std::string network;   // the network that served the impression
    std::string currency;  // ISO 4217 code
    double revenue = 0.0;
    std::map<std::string, std::string> details;  // placement, unit, format...
    std::string mediationNetwork;                // the mediation SDK's code, kMediationSdk for ours
};

// The install-attribution service: started with a developer key, it answers with the
// install's conversion data and takes funnel events and, through its ad-revenue module,
// advertisement revenue. Replies come later, on the main thread.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    // Starts the service; answered by ConversionDataCallback, or ConversionFailedCallback when
    // it cannot start (no key).
    virtual void Start() = 0;
    virtual void LogEvent(const std::string& name, std::map<std::string, std::string> values = {}) = 0;

    virtual void StartAdRevenue() = 0;
    virtual void LogAdRevenue(const AttributedRevenue& revenue) = 0;

    Callback<const std::map<std::string, std::string>&> ConversionDataCallback;
    Callback<const std::string&> ConversionFailedCallback;
};

}  // namespace engine::sdk
