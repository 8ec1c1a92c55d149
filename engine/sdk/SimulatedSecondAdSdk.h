#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/sdk/SecondAdSdk.h"

namespace engine::sdk {

struct SimulatedSecondAdSdkSettings {
    double InitDelay = 0.3;  // seconds from Initialize to its completion
    double LoadDelay = 1.0;  // seconds from a load to its outcome
    float FillRate = 1.0f;   // share of loads that are filled, 0..1
    // Seconds a full-screen advertisement stays before it closes itself; 0 or less: it stays
    // until it is closed (CloseNow), as a phone's test advertisement waits for the player.
    double ShowDuration = 5.0;
    std::int64_t ValueMicros = 1500;
    std::string CurrencyCode = "USD";
    std::uint64_t Seed = 1;  // of the fill draws
};

// The kinds of load the simulated second SDK tells apart in its controls.
enum class SecondAdKind { AppOpen, Interstitial, Banner, Native };

// The second ad SDK in test mode, with no network. Like SimulatedAdMediation, time moves
// only through Advance, which delivers completions and events in order; the controls deliver
// theirs at once.
class SimulatedSecondAdSdk final : public SecondAdSdk {
public:
    static constexpr int NoFillCode = 3;
    static constexpr int NotReadyCode = 4;
    static constexpr int ForcedFailureCode = 5;

    explicit SimulatedSecondAdSdk(SimulatedSecondAdSdkSettings settings = {});
    ~SimulatedSecondAdSdk() override;

    // Raised at once, not from the frame, when a full-screen advertisement comes on screen
    // (true) and when it leaves (false), before any event about it is delivered: for the host
    // that draws it and pauses the game under it.
    Callback<bool> ShowingChangedCallback;

    void Initialize(std::function<void()> completed) override;
    void LoadAppOpenAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded completed) override;
    void LoadInterstitialAd(const std::string& unit, const AdRequest& request, FullScreenAdLoaded completed) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, BannerSize size,
                                                 BannerPosition position) override;
    void LoadNativeAd(const std::string& unit, const AdRequest& request, NativeAdLoaded loaded,
                      NativeAdFailed failed) override;
    void RunOnMainThread(std::function<void()> fn) override;

    void Advance(double seconds);

    // --- deterministic controls ---
    // The oldest pending load of `kind` ends now, filled / not filled. False when none is pending.
    bool CompleteLoad(SecondAdKind kind);
    bool FailLoad(SecondAdKind kind);
    // The next full-screen show that would succeed fails instead.
    void FailNextShow();
    // The full-screen advertisement on screen closes now. False when none shows.
    bool CloseNow();
    // The app goes to the background or comes back: AppStateChangedCallback at once.
    void SetAppState(AppStateKind state);
    // What a developer asks for to see one, whatever was loaded: an app-open or interstitial
    // test advertisement shown at once (its events go to no one; false while another one
    // shows), or for Banner a filled collapsible test banner at the bottom, shown, or hidden
    // when it shows already. False for Native.
    bool ShowTestAd(SecondAdKind kind);
    void SetShowDuration(double seconds);

    bool IsInitialized() const { return _initialized; }
    bool IsShowing() const;
    // The kind of the full-screen advertisement on screen (AppOpen or Interstitial).
    std::optional<SecondAdKind> ShowingKind() const;
    // Seconds it has shown (0 when none shows).
    double ShowElapsed() const;
    // A banner view on screen: shown, not destroyed, holding an advertisement.
    struct VisibleBanner {
        BannerPosition Position = BannerPosition::Bottom;
        AdRequest Request;  // of its last load
    };
    std::optional<VisibleBanner> BannerOnScreen()
        const;  // The request of the last banner load, for checking its extras.
    const std::optional<AdRequest>& LastBannerRequest() const { return _lastBannerRequest; }

    // For the advertisements it hands out: not part of the interface.
    struct Shared;

private:
    struct PendingLoad;

    void FinishLoad(std::size_t index, bool filled);
    bool FinishOldest(SecondAdKind kind, bool filled);
    void Deliver();

    SimulatedSecondAdSdkSettings _settings;
    RandomStream _fill;
    std::shared_ptr<Shared> _shared;
    bool _initializing = false;
    bool _initialized = false;
    double _initRemaining = 0;
    std::function<void()> _initCompleted;
    std::vector<PendingLoad> _loads;
    std::optional<AdRequest> _lastBannerRequest;
    std::shared_ptr<BannerView> _testBanner;
};

}  // namespace engine::sdk
