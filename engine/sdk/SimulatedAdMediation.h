#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/sdk/AdMediation.h"

namespace engine::sdk {

struct SimulatedAdMediationSettings {
    double InitDelay = 0.2;  // seconds from Initialize to InitializedCallback
    double LoadDelay = 1.0;  // seconds from a load to its outcome
    float FillRate = 1.0f;   // share of loads that are filled, 0..1
    // Seconds a full-screen advertisement stays before it closes itself; 0 or less: it stays
    // until it is closed (CloseNow), as a phone's test advertisement waits for the player.
    double ShowDuration = 5.0;
    double RewardAfter = 5.0;  // seconds of a rewarded video the player watches to earn its reward
    double Revenue = 0.002;    // US dollars paid per impression
    std::uint64_t Seed = 1;    // of the fill draws
    std::string Network = "Simulated";
    AdReward Reward{"coins", 1};
};

// The mediation SDK in test mode, with no network: loads finish after LoadDelay, filled or
// not by a seeded draw, and a shown full-screen advertisement closes itself after
// ShowDuration (or waits to be closed). Time moves only through Advance, called once a frame,
// which also delivers the queued events; nothing is delivered from inside the interface's own
// calls. One advertisement per format is held, for the unit of the last load.
class SimulatedAdMediation final : public AdMediation {
public:
    static constexpr int NoFillCode = 204;
    static constexpr int NotInitializedCode = -1;
    static constexpr int ForcedFailureCode = -2;
    static constexpr int AlreadyShowingCode = -23;
    static constexpr int NotReadyCode = -24;

    // The unit of the advertisements ShowTestAd puts on screen.
    static constexpr const char* TestUnit = "test";

    explicit SimulatedAdMediation(SimulatedAdMediationSettings settings = {});

    // Raised at once, not from the frame, when a full-screen advertisement comes on screen
    // (true) and when it leaves (false), before any event about it is delivered: for the host
    // that draws it and pauses the game under it.
    Callback<bool> ShowingChangedCallback;

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override;

    void Load(AdFormat format, const std::string& unit) override;
    bool IsReady(AdFormat format, const std::string& unit) const override;
    void Show(AdFormat format, const std::string& unit, const std::string& placement = {}) override;

    void CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position,
                      AdColor background = {}) override;
    void ShowAdView(AdFormat format, const std::string& unit) override;
    void HideAdView(AdFormat format, const std::string& unit) override;

    // Moves the SDK's time on and delivers what is due, in order.
    void Advance(double seconds);

    // --- deterministic controls; each delivers its events at once ---
    // The pending load of `format` ends now, filled / not filled. False when none is pending.
    bool CompleteLoad(AdFormat format);
    bool FailLoad(AdFormat format);
    // The next show of `format` that would succeed raises display failed instead and uses the
    // advertisement up.
    void FailNextShow(AdFormat format);
    // The rewarded video on screen pays its reward now. False when there is none or it has paid.
    bool EarnRewardNow();
    // The full-screen advertisement on screen closes now (a rewarded video closed before its
    // reward pays nothing). False when none shows.
    bool CloseNow();
    // What a developer asks for to see one: a test advertisement of `format` at once, whatever
    // is loaded and whether or not the SDK was initialised. A full-screen one shows as a loaded
    // one of TestUnit would (its events included), leaving the advertisement held for the game
    // as it was; false while another one shows. A banner or medium rectangle of TestUnit is
    // created filled and shown, or hidden when it shows already (it replaces the format's view).
    bool ShowTestAd(AdFormat format);
    void SetShowDuration(double seconds) { _settings.ShowDuration = seconds; }

    // --- what a host draws, what tests look at ---
    const std::string& SdkKey() const { return _sdkKey; }
    const SimulatedAdMediationSettings& Settings() const { return _settings; }
    std::optional<AdFormat> ShowingFormat() const;
    // Seconds the full-screen advertisement on screen has shown (0 when none shows).
    double ShowElapsed() const;
    // The rewarded video on screen has paid its reward.
    bool ShowingRewardPaid() const;
    bool IsAdViewVisible(AdFormat format) const;
    // The view of `format` is visible and holds an advertisement: what a phone draws.
    bool IsAdViewFilled(AdFormat format) const;
    // Where the view of `format` was asked to sit.
    AdViewPosition ViewPosition(AdFormat format) const { return SlotOf(format).Position; }

private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        std::string Unit;
        SlotState State = SlotState::Empty;
        double Remaining = 0;
        bool FailNextShow = false;
        // banner and medium rectangle
        bool ViewCreated = false;
        bool Visible = false;
        bool ImpressionPaid = false;
        AdViewPosition Position = AdViewPosition::BottomCenter;
    };
    struct Showing {
        AdFormat Format;
        std::string Unit;
        std::string Placement;
        double Elapsed = 0;
        bool RewardPaid = false;
    };

    Slot& SlotOf(AdFormat format) { return _slots[static_cast<int>(format)]; }
    const Slot& SlotOf(AdFormat format) const { return _slots[static_cast<int>(format)]; }
    void StartLoad(AdFormat format, const std::string& unit);
    void StartShowing(AdFormat format, const std::string& unit, const std::string& placement);
    void FinishLoad(AdFormat format, bool filled);
    void PayImpression(AdFormat format, const std::string& unit, const std::string& placement);
    void PayReward();
    void Close();
    void Queue(std::function<void()> event);
    void Deliver();

    SimulatedAdMediationSettings _settings;
    RandomStream _fill;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    double _initRemaining = 0;
    Slot _slots[AdFormatCount];
    std::optional<Showing> _showing;
    std::vector<std::function<void()>> _queue;
};

}  // namespace engine::sdk
