#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/SimulatedServicesSettings.h"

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
    // Any endpoint that answers a plain GET with a JSON object carrying "countryCode".
    std::string GeolocationUrl;
    std::vector<std::string> ConsentTestDeviceIds;
    // --- how this build's simulated services behave (the "simulated" section of the file) ---
    engine::sdk::SimulatedServicesSettings Simulated;

    // The settings installed at start-up (the defaults until then).
    static const ServiceSettings& Current();
    static void Install(ServiceSettings settings);
    static ServiceSettings Defaults();

    // The file in the data folder, and the most of it that is read.
    static constexpr const char* FileName = "services.json";
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

    // The settings of the file in `dataFolder`. Where there is none, it is written with the
    // defaults; where there is one it is read and never rewritten, so a tester's edits stay,
    // broken ones too. A file that cannot be read or is not a JSON object gives the defaults;
    // a member that is missing or wrong keeps its default. Each fault is one error-log line
    // that names the member, never its value.
    static ServiceSettings Load(const std::filesystem::path& dataFolder);
    // The settings of a file's text, over the defaults, with Load's log lines.
    static ServiceSettings Parse(std::string_view text);
    // The file as Load writes it: `settings` pretty-printed, members in a fixed order, with a
    // "_comment" member telling a tester what the file is.
    static std::string ToText(const ServiceSettings& settings);
};
