#pragma once

#include <string>

#include "engine/core/Callback.h"

namespace engine::sdk {

// The kinds of advertisement the mediation SDK serves.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
inline constexpr int AdFormatCount = 5;

// The format's name as the SDK reports it in revenue records.
constexpr const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
    }
    return "";
}

constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

// Why a load or a show did not happen.
struct AdError {
    int Code = 0;
    std::string Message;
};

// One paid impression.
struct AdRevenue {
    std::string Network;    // the network that served the impression
    std::string Unit;       // the ad unit identifier
    std::string Format;     // AdFormatName of the impression's format
    std::string Placement;  // the placement given to the show, empty when none
    double Value = 0.0;     // in US dollars
};

// What a rewarded video pays, as configured for the ad unit.
struct AdReward {
    std::string Label;
    int Amount = 0;
};

// Where a banner or a medium rectangle sits on the screen.
enum class AdViewPosition { BottomCenter, TopCenter, Centered };

struct AdColor {
    float R = 0, G = 0, B = 0, A = 0;
};

// The events of one format; every one carries the ad unit it is about. Formats that cannot
// raise an event (a banner is never hidden by the player) simply never invoke it.
struct AdEvents {
    Callback<const std::string&> LoadedCallback;
    Callback<const std::string&, const AdError&> LoadFailedCallback;
    Callback<const std::string&> DisplayedCallback;
    Callback<const std::string&, const AdError&> DisplayFailedCallback;
    Callback<const std::string&> ClickedCallback;
    Callback<const std::string&> HiddenCallback;
    Callback<const std::string&> ExpandedCallback;   // banner and medium rectangle
    Callback<const std::string&> CollapsedCallback;  // banner and medium rectangle
    Callback<const AdRevenue&> RevenuePaidCallback;
};

// The ad-mediation SDK. Every call and every event happens on the main thread: the SDK queues
// what it has to tell and delivers it from the frame, never from inside one of these calls.
// Full-screen formats (interstitial, rewarded, app-open) are loaded, tested and shown by ad
// unit; a shown advertisement is used up, so the next one has to be loaded.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Raised once, when the SDK has finished initialising.
    Callback<> InitializedCallback;
    // Raised while a rewarded video shows, when the player has earned its reward.
    Callback<const std::string&, const AdReward&> RewardEarnedCallback;

    AdEvents& Events(AdFormat format) { return _events[static_cast<int>(format)]; }

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts initialising; InitializedCallback follows. Loads asked before it has completed fail.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // --- full-screen formats ---
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
    // Shows a loaded advertisement: displayed, then revenue paid, then (rewarded) reward
    // earned, then hidden. One that is not loaded, or asked while another one shows, raises
    // display failed instead.
    virtual void Show(AdFormat format, const std::string& unit, const std::string& placement = {}) = 0;

    // --- banner and medium rectangle (format Banner or MRec) ---
    // Creates the view of `unit` and starts loading it; it stays hidden until ShowAdView.
    virtual void CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position,
                              AdColor background = {}) = 0;
    virtual void ShowAdView(AdFormat format, const std::string& unit) = 0;
    virtual void HideAdView(AdFormat format, const std::string& unit) = 0;

protected:
    AdEvents _events[AdFormatCount];
};

}  // namespace engine::sdk
