/*
 * Keeps a single settings record for the whole process, which Current reads and Install replaces.
 */
#include "game/ads/ServiceSettings.h"

namespace {
ServiceSettings& Installed() {
    // Built from the defaults on first use, so Current works even before Install has been called.
    static ServiceSettings settings = ServiceSettings::Defaults();
    return settings;
}
}  // namespace

const ServiceSettings& ServiceSettings::Current() {
    return Installed();
}

void ServiceSettings::Install(ServiceSettings settings) {
    // Assigns into the same object, so references obtained earlier from Current see the new
    // values.
    Installed() = std::move(settings);
}

// Members not assigned here, such as Simulated, keep the defaults of their own types.
ServiceSettings ServiceSettings::Defaults() {
    ServiceSettings s;
    s.MediationSdkKey = std::string(80, 'T') + "-test_";
    s.AttributionKey = "test-attribution-key";
    s.GeolocationUrl = "http://ip-api.com/json";
    s.ConsentTestDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
    s.RewardUnit = "test-rewarded";
    s.InterUnit = "test-interstitial";
    s.BannerUnit = "test-banner";
    s.MRecUnit = "test-mrec";
    s.OpenUnit = "test-app-open";
    s.SplashOpenUnit = "test-splash-app-open";
    s.AppOpenUnit = "test-second-app-open";
    s.BackFillUnit = "test-back-fill";
    s.CollapsibleBannerUnit = "test-collapsible-banner";
    s.NativeUnit = "test-native";
    return s;
}
