#include "engine/sdk/Services.h"

#include "engine/core/Time.h"

namespace engine::sdk {
namespace {

Services& Installed() {
    static Services services;
    return services;
}

SimulatedAdMediationSettings AdSettings(SimulatedAdMediationSettings settings, std::uint64_t seed) {
    settings.Seed = seed;
    return settings;
}

SimulatedSecondAdSdkSettings SecondAdSettings(SimulatedSecondAdSdkSettings settings, std::uint64_t seed) {
    settings.Seed = seed ^ 0x9E3779B97F4A7C15ull;  // its own fill draws, not the first SDK's
    return settings;
}

}  // namespace

const Services& Services::Current() {
    return Installed();
}

void Services::Install(const Services& services) {
    Installed() = services;
}

SimulatedServices::SimulatedServices(std::uint64_t seed) : SimulatedServices(SimulatedServicesSettings{}, seed) {}

SimulatedServices::SimulatedServices(const SimulatedServicesSettings& settings, std::uint64_t seed)
    : _ads(AdSettings(settings.ads, seed)),
      _secondAds(SecondAdSettings(settings.secondAds, seed)),
      _consent(settings.consent),
      _analytics(settings.analytics),
      _attribution(settings.attribution),
      _pause([this](AppStateKind state) {
          if (state == AppStateKind::Background)
              _appState.GoToBackground();
          else
              _appState.ComeToForeground();
          _secondAds.SetAppState(state);
      }) {
    // Either SDK may have one on screen (the second one's app-open over a mediation one is
    // refused by the game, not by the SDKs): the game is covered while any one shows.
    auto covered = [this](bool) { _pause.SetAdShowing(_ads.ShowingFormat().has_value() || _secondAds.IsShowing()); };
    _ads.ShowingChangedCallback += covered;
    _secondAds.ShowingChangedCallback += covered;
}

SimulatedServices::~SimulatedServices() {
    // A game left paused under an advertisement would stay paused in the next engine.
    _pause.SetAdShowing(false);
}

void SimulatedServices::OpenJournals(const std::filesystem::path& folder, std::uintmax_t maxBytesEach) {
    _analytics.SetJournal(EventJournal(folder / kAnalyticsJournal, maxBytesEach));
    _attribution.SetJournal(EventJournal(folder / kAttributionJournal, maxBytesEach));
}

Services SimulatedServices::View() {
    return Services{&_ads, &_secondAds, &_consent, &_appState, &_analytics, &_attribution, &_review, &_gamesServices};
}

void SimulatedServices::AfterUpdate(float) {
    Advance(Time::unscaledDeltaTime());
    _pause.KeepTimeStopped();
}

void SimulatedServices::SetShowDuration(double seconds) {
    _ads.SetShowDuration(seconds);
    _secondAds.SetShowDuration(seconds);
}

void SimulatedServices::Advance(double seconds) {
    _pause.Flush();
    _appState.Advance(seconds);
    _consent.Advance(seconds);
    _analytics.Advance(seconds);
    _attribution.Advance(seconds);
    _ads.Advance(seconds);
    _secondAds.Advance(seconds);
    _review.Advance(seconds);
    _gamesServices.Advance(seconds);
    _pause.Flush();
}

}  // namespace engine::sdk
