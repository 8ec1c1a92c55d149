#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the outside services are told: the SDK keys, the ad units, the geolocation endpoint,
// the consent service's test devices and the simulated services' test-mode behaviour. They
// live in a file of the data folder, written with its defaults on the first start so a tester
// can edit it; none of it is a constant of the code, and none of it is written to a log.
struct ServiceSettings {
    // --- mediation SDK ---
    std::string MediationSdkKey;
    std::string RewardUnit;
    std::string InterUnit;
    std::string BannerUnit;
    std::string MRecUnit;
    std::string OpenUnit;
    // --- second ad SDK ---
    std::string SplashOpenUnit;  // the splash screen's app-open advertisement
    std::string AppOpenUnit;     // the recurring app-open advertisement
    std::string BackFillUnit;
    std::string CollapsibleBannerUnit;
    std::string NativeUnit;
    // --- attribution, region, consent ---
    std::string AttributionKey;
    std::string GeolocationUrl;
    std::vector<std::string> ConsentTestDeviceIds;

    // The settings installed at start-up (the defaults until then).
    static const ServiceSettings& Current();
    static void Install(ServiceSettings settings);
    static ServiceSettings Defaults();
};
