#pragma once

#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedSecondAdSdk.h"

namespace engine::sdk {

// How the simulated services behave in their test modes: delays, fill rates, what the consent
// and analytics checks answer. Whether a given load fills is drawn from the number the set is
// built with (SimulatedServices' constructor), so two runs built alike fill alike.
struct SimulatedServicesSettings {
    SimulatedAdMediationSettings ads;
    SimulatedSecondAdSdkSettings secondAds;
    SimulatedConsent::Settings consent;
    SimulatedAnalytics::Settings analytics;
    SimulatedAttribution::Settings attribution;
};

}  // namespace engine::sdk
