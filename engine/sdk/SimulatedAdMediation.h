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
    double InitDelay = 0.2;     // seconds from Initialize to InitializedCallback
    double LoadDelay = 1.0;     // seconds from a load to its outcome
    float FillRate = 1.0f;      // share of loads that are filled, 0..1
    double ShowDuration = 5.0;  // seconds a full-screen advertisement stays before it closes itself
    double RewardAfter = 5.0;   // seconds of a rewarded video the player watches to earn its reward
    double Revenue = 0.002;     // US dollars paid per impression
    std::uint64_t Seed = 1;     // of the fill draws
    std::string Network = "Simulated";
    AdReward Reward{"coins", 1};
};

// The mediation SDK in test mode, with no network: loads finish after LoadDelay, filled or
// not by a seeded draw, and a shown full-screen advertisement closes itself after
// ShowDuration. Time moves only through Advance, called once a frame, which also delivers
// the queued events; nothing is delivered from inside the interface's own calls.
// One advertisement per format is held, for the unit of the last load.
class SimulatedAdMediation final : public AdMediation {
public:
    static constexpr int NoFillCode = 204;
    static constexpr int NotInitializedCode = -1;
    static constexpr int ForcedFailureCode = -2;
    static constexpr int AlreadyShowingCode = -23;
    static constexpr int NotReadyCode = -24;

    explicit SimulatedAdMediation(SimulatedAdMediationSettings settings = {});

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

    // --- what a host draws, what tests look at ---
    const std::string& SdkKey() const { return _sdkKey; }
    std::optional<AdFormat> ShowingFormat() const;
    bool IsAdViewVisible(AdFormat format) const;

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
