#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AppState.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/EventJournal.h"
#include "engine/sdk/FullScreenAdPause.h"
#include "engine/sdk/GamesServices.h"
#include "engine/sdk/Review.h"
#include "engine/sdk/SecondAdSdk.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "engine/sdk/SimulatedAppState.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedConsent.h"
#include "engine/sdk/SimulatedGamesServices.h"
#include "engine/sdk/SimulatedReview.h"
#include "engine/sdk/SimulatedSecondAdSdk.h"
#include "engine/sdk/SimulatedServicesSettings.h"

namespace engine::sdk {

// The outside services the game talks to, as interfaces only. Which implementation stands
// behind them is chosen once, at start-up; game code never learns which.
struct Services {
    AdMediation* ads = nullptr;
    SecondAdSdk* secondAds = nullptr;
    Consent* consent = nullptr;
    AppState* appState = nullptr;
    Analytics* analytics = nullptr;
    Attribution* attribution = nullptr;
    Review* review = nullptr;
    GamesServices* gamesServices = nullptr;

    // The set the running program installed; empty (every pointer null) before that.
    static const Services& Current();
    static void Install(const Services& services);
};

// Every service simulated as in the real ones' test modes, advanced by the frame: installed as
// an engine system, it moves their clocks by the frame's unscaled time after every Update, so
// a paused game (time scale 0, as while a full-screen advertisement shows) still sees its
// advertisements load, show and close. Tests reach each simulated service for its controls.
//
// A full-screen advertisement of either ad SDK pauses the game under it as a phone does
// (FullScreenAdPause): game time and sound stop while it shows, and the app-state notifiers
// (appState and the second ad SDK's) report Background at its opening and Foreground at its
// close, as they do when the host's window goes away and comes back (SetWindowAway).
class SimulatedServices final : public EngineSystem {
public:
    // The journals' file names in a data folder.
    static constexpr const char* kAnalyticsJournal = "analytics.jsonl";
    static constexpr const char* kAttributionJournal = "attribution.jsonl";

    explicit SimulatedServices(std::uint64_t seed = 1);
    // Each service with its part of `settings`; the two ad SDKs draw their fills from `seed`.
    explicit SimulatedServices(const SimulatedServicesSettings& settings, std::uint64_t seed = 1);

    // From now on the analytics events and the attribution calls are also appended to their
    // journals in `folder` (kept in memory as before). Without this call nothing is written.
    void OpenJournals(const std::filesystem::path& folder,
                      std::uintmax_t maxBytesEach = EventJournal::kDefaultMaxBytes);

    ~SimulatedServices() override;
    SimulatedServices(const SimulatedServices&) = delete;
    SimulatedServices& operator=(const SimulatedServices&) = delete;

    // The interfaces of this set, for Services::Install.
    Services View();

    void AfterUpdate(float dt) override;
    // Moves every service's clock by `seconds` (what AfterUpdate does with the frame's time).
    void Advance(double seconds);

    // How long a full-screen advertisement of either ad SDK stays before it closes itself;
    // 0 or less: until it is closed (a desktop player closes it as on a phone).
    void SetShowDuration(double seconds);
    // The host's window went to the background (true) or came back (false).
    void SetWindowAway(bool away) { _pause.SetWindowAway(away); }
    const FullScreenAdPause& pause() const { return _pause; }

    SimulatedAdMediation& ads() { return _ads; }
    SimulatedSecondAdSdk& secondAds() { return _secondAds; }
    SimulatedConsent& consent() { return _consent; }
    SimulatedAppState& appState() { return _appState; }
    SimulatedAnalytics& analytics() { return _analytics; }
    SimulatedAttribution& attribution() { return _attribution; }
    SimulatedReview& review() { return _review; }
    SimulatedGamesServices& gamesServices() { return _gamesServices; }

private:
    SimulatedAdMediation _ads;
    SimulatedSecondAdSdk _secondAds;
    SimulatedConsent _consent;
    SimulatedAppState _appState;
    SimulatedAnalytics _analytics;
    SimulatedAttribution _attribution;
    SimulatedReview _review;
    SimulatedGamesServices _gamesServices;
    FullScreenAdPause _pause;
};

}  // namespace engine::sdk
