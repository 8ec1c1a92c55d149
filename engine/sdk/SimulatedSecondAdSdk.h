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
    double InitDelay = 0.3;     // seconds from Initialize to its completion
    double LoadDelay = 1.0;     // seconds from a load to its outcome
    float FillRate = 1.0f;      // share of loads that are filled, 0..1
    double ShowDuration = 5.0;  // seconds a full-screen advertisement stays before it closes itself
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

    bool IsInitialized() const { return _initialized; }
    bool IsShowing() const;
    // The request of the last banner load, for checking its extras.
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
};

}  // namespace engine::sdk
