/*
 * Simulates the ad SDK as one small state machine per format (empty, loading, ready) plus at most
 * one full-screen advertisement on screen. The interface's calls change that state and queue
 * closures for the game's callbacks; Advance runs the timers down and then delivers the queue. The
 * manual controls reach the same finishing, reward and closing steps as the timers, so both paths
 * raise the same events. ShowingChangedCallback bypasses the queue and is called directly, after
 * the on-screen state has been updated.
 */
#include "engine/sdk/SimulatedAdMediation.h"

#include <utility>

namespace engine::sdk {

namespace {
// Frame times add up with rounding: a delay of 2 s reached by 1.9 s and 0.1 s has passed.
constexpr double TimeEpsilon = 1e-9;
}  // namespace

// The seed is read from _settings, not from the moved-from parameter; this relies on _settings
// being declared before _fill.
SimulatedAdMediation::SimulatedAdMediation(SimulatedAdMediationSettings settings)
    : _settings(std::move(settings)), _fill(RandomStream::Derive(_settings.Seed, "ad_fill")) {}

void SimulatedAdMediation::SetSdkKey(const std::string& key) {
    _sdkKey = key;
}

void SimulatedAdMediation::Initialize() {
    // Asked again once initialised, the SDK reports itself initialised again.
    if (_initialized) {
        Queue([this] { InitializedCallback(); });
        return;
    }
    // A second call during the wait is dropped, so it neither restarts the delay nor adds another
    // callback.
    if (_initializing) return;
    _initializing = true;
    _initRemaining = _settings.InitDelay;
}

bool SimulatedAdMediation::IsInitialized() const {
    return _initialized;
}

void SimulatedAdMediation::Load(AdFormat format, const std::string& unit) {
    if (!_initialized) {
        // The unit is captured by value because the event runs after this call has returned.
        Queue([this, format, unit] {
            Events(format).LoadFailedCallback(unit, AdError{NotInitializedCode, "SDK not initialised"});
        });
        return;
    }
    const Slot& slot = SlotOf(format);
    // A load of the unit already held or under way is ignored, as real SDKs do.
    if (slot.State != SlotState::Empty && slot.Unit == unit) return;
    // A different unit takes the slot over: an advertisement held for the old unit is lost, and a
    // load under way for it ends without an event.
    StartLoad(format, unit);
}

bool SimulatedAdMediation::IsReady(AdFormat format, const std::string& unit) const {
    const Slot& slot = SlotOf(format);
    return slot.State == SlotState::Ready && slot.Unit == unit;
}

void SimulatedAdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    auto fail = [this, format, unit](int code, std::string message) {
        Queue([this, format, unit, error = AdError{code, std::move(message)}] {
            Events(format).DisplayFailedCallback(unit, error);
        });
    };
    // Readiness is tested before the screen, so showing an unloaded unit while another
    // advertisement is up reports NotReadyCode, not AlreadyShowingCode.
    if (!IsFullScreen(format) || !IsReady(format, unit)) {
        fail(NotReadyCode, "Ad not ready");
        return;
    }
    // Refused before the slot is touched, so the loaded advertisement stays ready for a later try.
    if (_showing) {
        fail(AlreadyShowingCode, "Another ad is showing");
        return;
    }
    Slot& slot = SlotOf(format);
    slot.State = SlotState::Empty;  // a shown advertisement is used up
    if (slot.FailNextShow) {
        slot.FailNextShow = false;
        fail(ForcedFailureCode, "Simulated display failure");
        return;
    }
    StartShowing(format, unit, placement);
}

void SimulatedAdMediation::StartShowing(AdFormat format, const std::string& unit, const std::string& placement) {
    // Set before ShowingChangedCallback runs, because a listener may ask ShowingFormat from inside
    // it.
    _showing = Showing{format, unit, placement};
    Queue([this, format, unit] { Events(format).DisplayedCallback(unit); });
    PayImpression(format, unit, placement);
    ShowingChangedCallback(true);
}

void SimulatedAdMediation::CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position, AdColor) {
    if (IsFullScreen(format)) return;
    Slot& slot = SlotOf(format);
    slot.ViewCreated = true;
    slot.Position = position;
    // A new view starts hidden, so a load that finishes before ShowAdView pays no impression yet.
    slot.Visible = false;
    if (!_initialized) {
        Queue([this, format, unit] {
            Events(format).LoadFailedCallback(unit, AdError{NotInitializedCode, "SDK not initialised"});
        });
        // The unit is kept so that ShowAdView recognises the view, and the Empty state lets a
        // later Load of the same unit start once the SDK is initialised.
        slot.Unit = unit;
        slot.State = SlotState::Empty;
        return;
    }
    StartLoad(format, unit);
}

void SimulatedAdMediation::ShowAdView(AdFormat format, const std::string& unit) {
    Slot& slot = SlotOf(format);
    if (IsFullScreen(format) || !slot.ViewCreated || slot.Unit != unit || slot.Visible) return;
    slot.Visible = true;
    // An impression is paid once per load, by whichever comes last, the fill or the showing.
    // Hiding and showing the same advertisement again pays nothing; StartLoad clears the flag.
    if (slot.State == SlotState::Ready && !slot.ImpressionPaid) {
        slot.ImpressionPaid = true;
        PayImpression(format, unit, {});
    }
}

void SimulatedAdMediation::HideAdView(AdFormat format, const std::string& unit) {
    Slot& slot = SlotOf(format);
    if (IsFullScreen(format) || slot.Unit != unit) return;
    slot.Visible = false;
}

// Timers move before delivery, so a load started by a handler gets its full delay from the next
// call on. Time left over from a long step is not carried into what follows.
void SimulatedAdMediation::Advance(double seconds) {
    if (_initializing) {
        _initRemaining -= seconds;
        if (_initRemaining <= TimeEpsilon) {
            _initializing = false;
            _initialized = true;
            Queue([this] { InitializedCallback(); });
        }
    }
    for (int i = 0; i < AdFormatCount; ++i) {
        Slot& slot = _slots[i];
        if (slot.State != SlotState::Loading) continue;
        slot.Remaining -= seconds;
        if (slot.Remaining > TimeEpsilon) continue;
        // Draw on every load, so the fill sequence of a seed does not depend on the fill rate.
        const float draw = _fill.Value();
        // The comparison is strict: at a rate of 0.5 a draw of 0.49 fills and 0.5 does not. The
        // first test makes a rate of 1 fill whatever the draw.
        FinishLoad(static_cast<AdFormat>(i), _settings.FillRate >= 1.0f || draw < _settings.FillRate);
    }
    if (_showing) {
        _showing->Elapsed += seconds;
        // The reward has to come before the close, which clears _showing. With both settings at 5
        // s, the step that reaches 5 s queues the reward and then the hidden event; the other way
        // round the reward would be lost.
        if (_showing->Format == AdFormat::Rewarded && !_showing->RewardPaid &&
            _showing->Elapsed + TimeEpsilon >= _settings.RewardAfter)
            PayReward();
        if (_settings.ShowDuration > 0 && _showing->Elapsed + TimeEpsilon >= _settings.ShowDuration) Close();
    }
    Deliver();
}

bool SimulatedAdMediation::CompleteLoad(AdFormat format) {
    if (SlotOf(format).State != SlotState::Loading) return false;
    // Forced outcomes take no draw, so they leave the seed's fill sequence where it was.
    FinishLoad(format, true);
    Deliver();
    return true;
}

bool SimulatedAdMediation::FailLoad(AdFormat format) {
    if (SlotOf(format).State != SlotState::Loading) return false;
    FinishLoad(format, false);
    Deliver();
    return true;
}

void SimulatedAdMediation::FailNextShow(AdFormat format) {
    // The flag survives shows refused as not ready or already showing; Show reads it only after
    // those checks.
    SlotOf(format).FailNextShow = true;
}

bool SimulatedAdMediation::EarnRewardNow() {
    if (!_showing || _showing->Format != AdFormat::Rewarded || _showing->RewardPaid) return false;
    PayReward();
    Deliver();
    return true;
}

bool SimulatedAdMediation::CloseNow() {
    if (!_showing) return false;
    Close();
    Deliver();
    return true;
}

bool SimulatedAdMediation::ShowTestAd(AdFormat format) {
    if (IsFullScreen(format)) {
        if (_showing) return false;
        // Goes past the slots, so neither a held advertisement nor a pending FailNextShow is used
        // up.
        StartShowing(format, TestUnit, {});
        return true;
    }
    Slot& slot = SlotOf(format);
    if (slot.ViewCreated && slot.Unit == TestUnit && slot.Visible) {
        slot.Visible = false;
        return true;
    }
    // Clears the whole slot, dropping any load under way and the paid flag, so ShowAdView below
    // accepts the view and pays a new impression. The loaded event is queued first to arrive ahead
    // of the revenue.
    slot = Slot{};
    slot.Unit = TestUnit;
    slot.State = SlotState::Ready;
    slot.ViewCreated = true;
    Queue([this, format] { Events(format).LoadedCallback(TestUnit); });
    ShowAdView(format, TestUnit);
    return true;
}

std::optional<AdFormat> SimulatedAdMediation::ShowingFormat() const {
    if (!_showing) return std::nullopt;
    return _showing->Format;
}

double SimulatedAdMediation::ShowElapsed() const {
    return _showing ? _showing->Elapsed : 0.0;
}

bool SimulatedAdMediation::ShowingRewardPaid() const {
    return _showing && _showing->RewardPaid;
}

bool SimulatedAdMediation::IsAdViewVisible(AdFormat format) const {
    const Slot& slot = SlotOf(format);
    return slot.ViewCreated && slot.Visible;
}

bool SimulatedAdMediation::IsAdViewFilled(AdFormat format) const {
    return IsAdViewVisible(format) && SlotOf(format).State == SlotState::Ready;
}

void SimulatedAdMediation::StartLoad(AdFormat format, const std::string& unit) {
    // ViewCreated and Visible are left alone: a banner on screen stays visible through a reload
    // and pays again when the new load fills.
    Slot& slot = SlotOf(format);
    slot.Unit = unit;
    slot.State = SlotState::Loading;
    slot.Remaining = _settings.LoadDelay;
    slot.ImpressionPaid = false;
}

void SimulatedAdMediation::FinishLoad(AdFormat format, bool filled) {
    Slot& slot = SlotOf(format);
    const std::string unit = slot.Unit;
    if (!filled) {
        // Back to Empty, so that Load accepts the same unit again; nothing here retries by itself.
        slot.State = SlotState::Empty;
        Queue([this, format, unit] { Events(format).LoadFailedCallback(unit, AdError{NoFillCode, "No fill"}); });
        return;
    }
    slot.State = SlotState::Ready;
    Queue([this, format, unit] { Events(format).LoadedCallback(unit); });
    if (!IsFullScreen(format) && slot.Visible) {
        slot.ImpressionPaid = true;
        PayImpression(format, unit, {});
    }
}

void SimulatedAdMediation::PayImpression(AdFormat format, const std::string& unit, const std::string& placement) {
    AdRevenue revenue{_settings.Network, unit, AdFormatName(format), placement, _settings.Revenue};
    Queue([this, format, revenue = std::move(revenue)] { Events(format).RevenuePaidCallback(revenue); });
}

void SimulatedAdMediation::PayReward() {
    // Needs an advertisement on screen, which both callers check. The flag keeps later frames from
    // paying the same video twice.
    _showing->RewardPaid = true;
    Queue([this, unit = _showing->Unit, reward = _settings.Reward] { RewardEarnedCallback(unit, reward); });
}

void SimulatedAdMediation::Close() {
    const AdFormat format = _showing->Format;
    Queue([this, format, unit = _showing->Unit] { Events(format).HiddenCallback(unit); });
    // Format and unit are copied out above because this destroys them. It precedes the callback so
    // that a listener asking ShowingFormat finds nothing on screen.
    _showing.reset();
    ShowingChangedCallback(false);
}

void SimulatedAdMediation::Queue(std::function<void()> event) {
    _queue.push_back(std::move(event));
}

void SimulatedAdMediation::Deliver() {
    // Events raised by the handlers wait for the next delivery, so a handler that shows again
    // on failure cannot spin here.
    std::vector<std::function<void()>> due;
    // Handlers add to the emptied _queue, never to the vector being walked, so the loop's
    // iterators stay valid. A handler that calls CloseNow delivers the newly queued events at
    // once, ahead of the rest of this batch.
    due.swap(_queue);
    for (auto& event : due) event();
}

}  // namespace engine::sdk
