/*
 * Plays an advertisement SDK on a clock driven by Advance. A load request becomes a PendingLoad
 * counting down in _loads; FinishLoad turns it into an advertisement or a no-fill error and puts
 * the callback in Shared::Queue, which Deliver empties. Advertisements and banner views reach the
 * SDK through the Shared object alone, so they may outlive it, and the destructor cuts the
 * functions that lead back. Changes of showing and of application state skip the queue and are
 * raised at once.
 */
#include "engine/sdk/SimulatedSecondAdSdk.h"

#include <utility>

namespace engine::sdk {

namespace {
// Frame times add up with rounding: a delay of 2 s reached by 1.9 s and 0.1 s has passed.
constexpr double TimeEpsilon = 1e-9;
}  // namespace

// Declared ahead because Shared holds weak pointers to views, while the view's own code needs
// Shared complete.
class SimulatedBannerView;

// What the SDK and the advertisements it handed out share; outlives neither's use of it,
// and an advertisement kept after its SDK is gone finds Alive false and stays quiet.
struct SimulatedSecondAdSdk::Shared {
    bool Alive = true;
    // A copy for the advertisements to read; SetShowDuration has to change it together with the
    // SDK's own _settings.
    SimulatedSecondAdSdkSettings Settings;
    std::vector<std::function<void()>> Queue;
    // Keeps the advertisement alive while it is on screen, even if the game lets go of it, and
    // blocks other full-screen shows. The advertisement holds Shared in turn, a cycle that
    // CloseNow or the destructor breaks.
    std::shared_ptr<FullScreenAd> Showing;
    // Has meaning only while Showing is set; closing does not reset it.
    SecondAdKind ShowingKind = SecondAdKind::Interstitial;
    double ShowElapsed = 0;
    // Raises the SDK's ShowingChangedCallback.
    std::function<void(bool)> ShowingChanged;
    // Every banner view handed out, for what is on screen.
    std::vector<std::weak_ptr<SimulatedBannerView>> Banners;
    // Used up by the next Show that passes CanShowAd. An attempt that was not ready leaves it set.
    bool FailNextShow = false;
    // Set by a banner view's LoadAd; the SDK turns it into a pending load.
    std::function<void(std::shared_ptr<SimulatedBannerView>, const AdRequest&)> StartBannerLoad;
};

using Shared = SimulatedSecondAdSdk::Shared;

// A full-screen advertisement good for one Show. It must be owned by a shared_ptr, since Show
// calls shared_from_this to keep it alive until its queued callbacks have run.
class SimulatedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    SimulatedFullScreenAd(std::shared_ptr<Shared> shared, std::string unit, SecondAdKind kind)
        : _shared(std::move(shared)), _unit(std::move(unit)), _kind(kind) {}

    bool CanShowAd() const override { return _shared->Alive && !_shown && !_destroyed && !_shared->Showing; }

    void Show() override {
        if (!_shared->Alive) return;
        auto self = shared_from_this();
        if (!CanShowAd()) {
            // The failure is queued, so the caller hears of it from a later Deliver and not in the
            // middle of its own Show call.
            _shared->Queue.push_back([self] {
                self->FullScreenContentFailedCallback(AdError{SimulatedSecondAdSdk::NotReadyCode, "Ad not ready"});
            });
            return;
        }
        // Set before the forced failure is tested, so a failed display uses up the advertisement
        // too.
        _shown = true;
        if (_shared->FailNextShow) {
            _shared->FailNextShow = false;
            _shared->Queue.push_back([self] {
                self->FullScreenContentFailedCallback(
                    AdError{SimulatedSecondAdSdk::ForcedFailureCode, "Simulated display failure"});
            });
            return;
        }
        _shared->Showing = self;
        _shared->ShowingKind = _kind;
        _shared->ShowElapsed = 0;
        const AdValue value{_shared->Settings.ValueMicros, _shared->Settings.CurrencyCode};
        _shared->Queue.push_back([self] { self->FullScreenContentOpenedCallback(); });
        _shared->Queue.push_back([self] { self->ImpressionRecordedCallback(); });
        _shared->Queue.push_back([self, value] { self->PaidCallback(value); });
        // Raised at once, so a listener hears of the show before the Opened event queued above
        // reaches the advertisement.
        if (_shared->ShowingChanged) _shared->ShowingChanged(true);
    }

    // Bars later shows; an advertisement already on screen stays there until it is closed.
    void Destroy() override { _destroyed = true; }
    std::string ResponseInfo() const override { return "simulated response for " + _unit; }

private:
    std::shared_ptr<Shared> _shared;
    std::string _unit;
    SecondAdKind _kind;
    bool _shown = false;
    bool _destroyed = false;
};

// A banner view that keeps its own flags and hands its loads to the SDK through Shared. OnScreen
// combines the flags, so Hide followed by Show brings a filled banner back without a new load.
class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::shared_ptr<Shared> shared, std::string unit, BannerPosition position)
        : _shared(std::move(shared)), _unit(std::move(unit)), _position(position) {}

    void LoadAd(const AdRequest& request) override {
        // The Alive test must come before StartBannerLoad is called: the destructor empties that
        // function, and calling an empty std::function throws.
        if (!_shared->Alive || _destroyed) return;
        _request = request;
        _shared->StartBannerLoad(shared_from_this(), request);
    }
    void Show() override { _hidden = false; }
    void Hide() override { _hidden = true; }
    void Destroy() override { _destroyed = true; }
    std::string ResponseInfo() const override { return "simulated response for " + _unit; }

    bool IsDestroyed() const { return _destroyed; }
    bool IsHidden() const { return _hidden; }
    bool OnScreen() const { return !_destroyed && !_hidden && _filled; }
    BannerPosition Position() const { return _position; }
    const AdRequest& Request() const { return _request; }

    // The load ended: queues its events.
    void Loaded(bool filled) {
        auto self = shared_from_this();
        // The latest load decides, so a reload without fill takes a banner that was showing off
        // the screen.
        _filled = filled;
        if (!filled) {
            _shared->Queue.push_back([self] {
                self->LoadFailedCallback(AdError{SimulatedSecondAdSdk::NoFillCode, "No fill"});
            });
            return;
        }
        _shared->Queue.push_back([self] { self->LoadedCallback(); });
        // A load that ends while the view is hidden records no impression and no payment, and a
        // later Show does not make up for them.
        if (_hidden) return;
        const AdValue value{_shared->Settings.ValueMicros, _shared->Settings.CurrencyCode};
        _shared->Queue.push_back([self] { self->ImpressionRecordedCallback(); });
        _shared->Queue.push_back([self, value] { self->PaidCallback(value); });
    }

private:
    std::shared_ptr<Shared> _shared;
    std::string _unit;
    BannerPosition _position;
    AdRequest _request;
    bool _hidden = false;
    bool _destroyed = false;
    bool _filled = false;
};

class SimulatedNativeAd final : public NativeAd {
public:
    explicit SimulatedNativeAd(std::string unit) : _headline("Simulated native ad for " + std::move(unit)) {
        // One 2x2 icon, opaque.
        _images.push_back(NativeAdImage{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
    }

    std::string Headline() const override { return _headline; }
    const std::vector<NativeAdImage>& ImageTextures() const override { return _images; }
    bool RegisterIconView(const GameObject&) override { return !_destroyed; }
    void Destroy() override { _destroyed = true; }

private:
    std::string _headline;
    std::vector<NativeAdImage> _images;
    bool _destroyed = false;
};

// One waiting load of whatever kind. Only the completion fields that belong to Kind are filled in,
// and FinishLoad reads no others.
struct SimulatedSecondAdSdk::PendingLoad {
    PendingLoad(SecondAdKind kind, std::string unit, double delay)
        : Kind(kind), Unit(std::move(unit)), Remaining(delay) {}

    SecondAdKind Kind;
    std::string Unit;
    double Remaining = 0;
    FullScreenAdLoaded FullScreenCompleted;
    NativeAdLoaded NativeLoaded;
    NativeAdFailed NativeFailed;
    // Owning, so a view the game has dropped lives on until its load ends.
    std::shared_ptr<SimulatedBannerView> Banner;
};

// _fill takes its seed from _settings, so _settings must stay declared before _fill in the class;
// the settings parameter has already been moved from by then.
SimulatedSecondAdSdk::SimulatedSecondAdSdk(SimulatedSecondAdSdkSettings settings)
    : _settings(std::move(settings)),
      _fill(RandomStream::Derive(_settings.Seed, "second_ad_fill")),
      _shared(std::make_shared<Shared>()) {
    _shared->Settings = _settings;
    // This function and the next capture the SDK itself while Shared may outlive it, so the
    // destructor has to clear both.
    _shared->ShowingChanged = [this](bool showing) { ShowingChangedCallback(showing); };
    _shared->StartBannerLoad = [this](std::shared_ptr<SimulatedBannerView> view, const AdRequest& request) {
        _lastBannerRequest = request;
        // A new load of the view replaces the one under way.
        std::erase_if(_loads, [&](const PendingLoad& l) { return l.Banner == view; });
        // The unit stays blank because the view carries its own.
        PendingLoad load{SecondAdKind::Banner, {}, _settings.LoadDelay};
        load.Banner = std::move(view);
        _loads.push_back(std::move(load));
    };
}

// Alive goes false first, so advertisements still held by the game refuse to show or load. Showing
// and the queued callbacks can own advertisements that own Shared, and without the last two steps
// that cycle would keep them all in memory.
SimulatedSecondAdSdk::~SimulatedSecondAdSdk() {
    _shared->Alive = false;
    _shared->StartBannerLoad = nullptr;
    _shared->ShowingChanged = nullptr;
    _shared->Showing.reset();
    _shared->Queue.clear();
}

void SimulatedSecondAdSdk::Initialize(std::function<void()> completed) {
    // A repeated call is ignored, and its completed function is dropped without being called.
    if (_initializing || _initialized) return;
    _initializing = true;
    _initRemaining = _settings.InitDelay;
    _initCompleted = std::move(completed);
}

// Loads of one unit do not replace each other as banner loads of one view do: two calls give two
// entries and two answers.
void SimulatedSecondAdSdk::LoadAppOpenAd(const std::string& unit, const AdRequest&, FullScreenAdLoaded completed) {
    PendingLoad load{SecondAdKind::AppOpen, unit, _settings.LoadDelay};
    load.FullScreenCompleted = std::move(completed);
    _loads.push_back(std::move(load));
}

void SimulatedSecondAdSdk::LoadInterstitialAd(const std::string& unit, const AdRequest&, FullScreenAdLoaded completed) {
    PendingLoad load{SecondAdKind::Interstitial, unit, _settings.LoadDelay};
    load.FullScreenCompleted = std::move(completed);
    _loads.push_back(std::move(load));
}

std::shared_ptr<BannerView> SimulatedSecondAdSdk::CreateBannerView(const std::string& unit, BannerSize,
                                                                   BannerPosition position) {
    auto view = std::make_shared<SimulatedBannerView>(_shared, unit, position);
    // Views are held weakly, so entries of dropped views are cleared here to keep the list from
    // growing.
    std::erase_if(_shared->Banners, [](const std::weak_ptr<SimulatedBannerView>& b) { return b.expired(); });
    _shared->Banners.push_back(view);
    return view;
}

// One of the two functions is called when the load ends, depending on the fill; an empty one is
// skipped.
void SimulatedSecondAdSdk::LoadNativeAd(const std::string& unit, const AdRequest&, NativeAdLoaded loaded,
                                        NativeAdFailed failed) {
    PendingLoad load{SecondAdKind::Native, unit, _settings.LoadDelay};
    load.NativeLoaded = std::move(loaded);
    load.NativeFailed = std::move(failed);
    _loads.push_back(std::move(load));
}

// Shares the queue with the SDK's own events, so fn runs after those already waiting.
void SimulatedSecondAdSdk::RunOnMainThread(std::function<void()> fn) {
    _shared->Queue.push_back(std::move(fn));
}

// Start-up, loads and the running show are moved on before Deliver, so whatever falls due in this
// step is also reported in it. Advance(0) still delivers what is waiting.
void SimulatedSecondAdSdk::Advance(double seconds) {
    if (_initializing) {
        _initRemaining -= seconds;
        if (_initRemaining <= TimeEpsilon) {
            _initializing = false;
            _initialized = true;
            if (_initCompleted) _shared->Queue.push_back(std::exchange(_initCompleted, nullptr));
        }
    }
    // The index stays put after a finished load, because FinishLoad erases that entry and the next
    // one slides into its place. Callbacks are queued and not run here, so they cannot change
    // _loads during the loop.
    for (std::size_t i = 0; i < _loads.size();) {
        _loads[i].Remaining -= seconds;
        if (_loads[i].Remaining > TimeEpsilon) {
            ++i;
            continue;
        }
        // Draw on every load, so the fill sequence of a seed does not depend on the fill rate.
        const float draw = _fill.Value();
        // With a FillRate of 0.4 a draw of 0.25 fills and one of 0.6 does not.
        FinishLoad(i, _settings.FillRate >= 1.0f || draw < _settings.FillRate);
    }
    if (_shared->Showing) {
        _shared->ShowElapsed += seconds;
        // With a ShowDuration of zero or less the advertisement stays until CloseNow is called.
        if (_settings.ShowDuration > 0 && _shared->ShowElapsed + TimeEpsilon >= _settings.ShowDuration) CloseNow();
    }
    Deliver();
}

// Ends the oldest load of the kind whatever time it has left. No draw is taken, so the seed's fill
// sequence does not move on.
bool SimulatedSecondAdSdk::CompleteLoad(SecondAdKind kind) {
    return FinishOldest(kind, true);
}
bool SimulatedSecondAdSdk::FailLoad(SecondAdKind kind) {
    return FinishOldest(kind, false);
}

void SimulatedSecondAdSdk::FailNextShow() {
    _shared->FailNextShow = true;
}

bool SimulatedSecondAdSdk::CloseNow() {
    if (!_shared->Showing) return false;
    // Showing is cleared before any callback runs, so a listener may show the next advertisement
    // straight away. Closed is already queued by then and so still comes before the new one's
    // Opened.
    auto ad = std::exchange(_shared->Showing, nullptr);
    _shared->Queue.push_back([ad] { ad->FullScreenContentClosedCallback(); });
    ShowingChangedCallback(false);
    Deliver();
    return true;
}

void SimulatedSecondAdSdk::SetAppState(AppStateKind state) {
    AppStateChangedCallback(state);
}

bool SimulatedSecondAdSdk::ShowTestAd(SecondAdKind kind) {
    switch (kind) {
        case SecondAdKind::AppOpen:
        case SecondAdKind::Interstitial: {
            // Checked here because Show would otherwise just queue a not-ready failure.
            if (_shared->Showing) return false;
            // The temporary pointer is enough: Showing and the queued callbacks hold the
            // advertisement from here on.
            std::make_shared<SimulatedFullScreenAd>(_shared, "test", kind)->Show();
            return true;
        }
        case SecondAdKind::Banner: {
            if (!_testBanner) {
                _testBanner = CreateBannerView("test", BannerSize::Standard, BannerPosition::Bottom);
                // LoadAd is called for its side effect of storing the request, which
                // BannerOnScreen reports. The pending load it starts is removed again and
                // Loaded(true) called directly, so the test banner waits for no delay and takes no
                // draw.
                _testBanner->LoadAd(AdRequest{{{"collapsible", "bottom"}}});
                std::erase_if(_loads, [this](const PendingLoad& l) { return l.Banner == _testBanner; });
                static_cast<SimulatedBannerView&>(*_testBanner).Loaded(true);
                return true;
            }
            // Later calls toggle the same view: the second hides it, the third shows it again. The
            // cast holds because CreateBannerView makes no other type.
            auto& view = static_cast<SimulatedBannerView&>(*_testBanner);
            if (view.IsHidden())
                view.Show();
            else
                view.Hide();
            return true;
        }
        case SecondAdKind::Native:
            return false;
    }
    return false;
}

void SimulatedSecondAdSdk::SetShowDuration(double seconds) {
    // Advance reads this copy, so a show already running is measured against the new duration from
    // the next step.
    _settings.ShowDuration = seconds;
    _shared->Settings.ShowDuration = seconds;
}

bool SimulatedSecondAdSdk::IsShowing() const {
    return _shared->Showing != nullptr;
}

std::optional<SecondAdKind> SimulatedSecondAdSdk::ShowingKind() const {
    if (!_shared->Showing) return std::nullopt;
    return _shared->ShowingKind;
}

double SimulatedSecondAdSdk::ShowElapsed() const {
    return _shared->Showing ? _shared->ShowElapsed : 0.0;
}

std::optional<SimulatedSecondAdSdk::VisibleBanner> SimulatedSecondAdSdk::BannerOnScreen() const {
    // The newest view on screen is the one drawn on top.
    for (auto it = _shared->Banners.rbegin(); it != _shared->Banners.rend(); ++it) {
        if (auto view = it->lock(); view && view->OnScreen()) return VisibleBanner{view->Position(), view->Request()};
    }
    return std::nullopt;
}

bool SimulatedSecondAdSdk::FinishOldest(SecondAdKind kind, bool filled) {
    // New loads are appended, so the first match is the oldest. Its callback runs inside this
    // call, before true is returned.
    for (std::size_t i = 0; i < _loads.size(); ++i) {
        if (_loads[i].Kind != kind) continue;
        FinishLoad(i, filled);
        Deliver();
        return true;
    }
    return false;
}

void SimulatedSecondAdSdk::FinishLoad(std::size_t index, bool filled) {
    // Moved out before the erase, after which this index belongs to the next load.
    PendingLoad load = std::move(_loads[index]);
    _loads.erase(_loads.begin() + static_cast<std::ptrdiff_t>(index));
    switch (load.Kind) {
        case SecondAdKind::AppOpen:
        case SecondAdKind::Interstitial: {
            if (!load.FullScreenCompleted) return;
            std::shared_ptr<FullScreenAd> ad;
            std::optional<AdError> error;
            if (filled)
                ad = std::make_shared<SimulatedFullScreenAd>(_shared, load.Unit, load.Kind);
            else
                error = AdError{NoFillCode, "No fill"};
            // Exactly one of ad and error is set.
            _shared->Queue.push_back([done = std::move(load.FullScreenCompleted), ad, error] { done(ad, error); });
            return;
        }
        case SecondAdKind::Banner:
            // A view destroyed while loading gets no event.
            if (!load.Banner->IsDestroyed()) load.Banner->Loaded(filled);
            return;
        case SecondAdKind::Native:
            if (filled) {
                if (load.NativeLoaded)
                    _shared->Queue.push_back([done = std::move(load.NativeLoaded), unit = load.Unit] {
                        done(std::make_shared<SimulatedNativeAd>(unit));
                    });
            } else if (load.NativeFailed) {
                _shared->Queue.push_back([done = std::move(load.NativeFailed)] {
                    done(AdError{NoFillCode, "No fill"});
                });
            }
            return;
    }
}

void SimulatedSecondAdSdk::Deliver() {
    std::vector<std::function<void()>> due;
    // The queue is swapped out because a callback may add to it or call CloseNow, which enters
    // Deliver again. New events then go to the fresh queue, and this loop's vector stays
    // untouched. An inner Deliver runs its events before the rest of this batch.
    due.swap(_shared->Queue);
    for (auto& event : due) event();
}

}  // namespace engine::sdk
