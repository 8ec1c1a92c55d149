/*
 * Connects the game to the mediation SDK. Enabling the object starts the SDK, and its initialised
 * event runs the Init steps, which attach listeners, create the views and request the first
 * advertisements, and then calls MaxInitCallback. A rewarded request records its placement in _id
 * and its handler in RewardCallback, and _isInterReward marks an interstitial standing in for a
 * video; the SDK's later events read these to pay the reward. Failed loads are asked for again by
 * named routines. Each Init step has its own listener group, so running it again replaces its
 * listeners.
 */
#include "game/ads/AdsManager.h"

#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/AdsBackFillAdmob.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsShow.h"
#include "game/ads/GameAnalytic.h"
#include "game/ads/ServiceSettings.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(AdsManager, IsOff, AdRewardId, AdInterId, AdBannerId, AdMRecId, AdOpenId);

using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::AdRevenue;
using engine::sdk::AnalyticsParameter;

namespace {

constexpr const char* kCheckReward = "CheckLoadReward";
constexpr const char* kCheckInters = "CheckLoadInters";
constexpr const char* kReloadInters = "ReloadInters";
constexpr float kRewardCheckEvery = 6.f;
constexpr float kIntersCheckEvery = 5.f;
constexpr float kIntersReloadEvery = 8.f;

// Looked up at each use rather than kept, since the services can be replaced while this object
// lives. Null means there is no mediation SDK, so callers test for it.
engine::sdk::AdMediation* Sdk() {
    return engine::sdk::Services::Current().ads;
}

bool IsRemoveAds() {
    return ZorvSave::ZorvConfig().IsRemoveAds;
}

// The revenue as text, as a phone writes a number by default: shortest form, '.' as the point.
std::string ValueText(double value) {
    char buffer[64];
    // to_chars writes no terminator, so the string is built from the two pointers. 0.0125 gives
    // "0.0125", while 0.00001 gives the shorter "1e-05".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void AdsManager::Awake() {
    Pellan::SingletonGame<AdsManager>::Awake();
    const ServiceSettings& settings = ServiceSettings::Current();
    // A unit set in the scene wins; the settings fill only the empty ones. This has to happen
    // before OnInitialized, whose load and view calls use these ids.
    if (AdRewardId.empty()) AdRewardId = settings.RewardUnit;
    if (AdInterId.empty()) AdInterId = settings.InterUnit;
    if (AdBannerId.empty()) AdBannerId = settings.BannerUnit;
    if (AdMRecId.empty()) AdMRecId = settings.MRecUnit;
    if (AdOpenId.empty()) AdOpenId = settings.OpenUnit;
}

void AdsManager::OnEnable() {
    if (IsOff) return;
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    // Taking out the listener of an earlier enabling keeps OnInitialized from running twice for
    // one event. The new one is added before Initialize, so an event raised during that call still
    // reaches it.
    sdk->InitializedCallback.Remove(_initListener);
    _initListener = sdk->InitializedCallback.Add(Token(), [this] { OnInitialized(); });
    sdk->SetSdkKey(ServiceSettings::Current().MediationSdkKey);
    sdk->Initialize();
}

void AdsManager::OnDestroy() {
    for (Group group : {Group::Reward, Group::Inter, Group::Banner, Group::MRec, Group::Revenue, Group::Open}) {
        Drop(group);
    }
    if (engine::sdk::AdMediation* sdk = Sdk()) {
        sdk->InitializedCallback.Remove(_initListener);
        sdk->RewardEarnedCallback.Remove(_rewardListener);
    }
}

void AdsManager::OnInitialized() {
    // The order matters in two places: the banner view is created before ShowBanner asks for it,
    // and MaxInitCallback comes last, so its listeners, such as AdsDetectRussia's, run after the
    // set-up steps.
    InitVideoAds();
    InitInter();
    InitBanner();
    ShowBanner();
    InitializeMRecAds();
    InitAdRevenue();
    MaxInitCallback.Invoke();
}

// --- listeners ---

template <typename... Args, typename Fn>
void AdsManager::Listen(Group group, engine::Callback<Args...>& list, Fn fn) {
    const engine::ListenerId id = list.Add(Token(), std::function<void(Args...)>(std::move(fn)));
    engine::sdk::AdMediation* owner = Sdk();
    // Each removal keeps the SDK it subscribed to beside the list's address: after a replacement
    // that address may no longer be valid, and the comparison skips it.
    _subscriptions.push_back({group, [owner, &list, id] {
                                  // the services may have been replaced (a host shutting down)
                                  if (Sdk() == owner) list.Remove(id);
                              }});
}

void AdsManager::Drop(Group group) {
    // The predicate does the unsubscribing as well as the choosing. erase_if calls it exactly once
    // per entry, so each listener of the group is removed once and entries of other groups stay.
    std::erase_if(_subscriptions, [group](Subscription& s) {
        if (s.group != group) return false;
        s.remove();
        return true;
    });
}

// --- rewarded videos ---

void AdsManager::InitVideoAds() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    // Without this, a second initialisation would leave two listeners per event and pay a reward
    // twice.
    Drop(Group::Reward);
    engine::sdk::AdEvents& events = sdk->Events(AdFormat::Rewarded);
    Listen(Group::Reward, events.LoadedCallback, [this](const std::string&) { AfRewardApiCalled(); });
    // The repeating check begins with the first failed load. Until then a video is requested once
    // at the end of this method and once after each showing or failed showing.
    Listen(Group::Reward, events.LoadFailedCallback, [this](const std::string&, const AdError&) { CheckLoadReward(); });
    Listen(Group::Reward, events.DisplayedCallback, [this](const std::string&) {
        GameAnalytic::RewardAds();
        AfRewardAdDisplayed();
        // Listeners run before the flag changes, so IsAdsShowing() still gives the earlier value
        // inside the callback, here and in the closing handler.
        AdsShowCallback.Invoke(true);
        _isAdsShowing = true;
    });
    Listen(Group::Reward, events.DisplayFailedCallback, [this](const std::string&, const AdError&) {
        if (RewardFailedCallback) RewardFailedCallback(_id);
        if (engine::sdk::AdMediation* s = Sdk()) s->Load(AdFormat::Rewarded, AdRewardId);
    });
    Listen(Group::Reward, events.HiddenCallback, [this](const std::string&) {
        if (engine::sdk::AdMediation* s = Sdk()) s->Load(AdFormat::Rewarded, AdRewardId);
        AdsShowCallback.Invoke(false);
        _isAdsShowing = false;
    });
    // The reward depends on this event, not on the closing: a video closed without it pays
    // nothing.
    Listen(Group::Reward, sdk->RewardEarnedCallback, [this](const std::string&, const engine::sdk::AdReward&) {
        GameAnalytic::WatchAds(_id);
        if (RewardCallback) RewardCallback(_id);
    });
    sdk->Load(AdFormat::Rewarded, AdRewardId);
}

void AdsManager::ShowRewardVideo(int id, std::function<void(int)> success) {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk != nullptr && sdk->IsReady(AdFormat::Rewarded, AdRewardId)) {
        // Set before Show, since the SDK's events read them, possibly while Show is still running.
        // A null handler leaves the previous one in place.
        _id = id;
        if (success) RewardCallback = std::move(success);
        sdk->Show(AdFormat::Rewarded, AdRewardId, std::to_string(id));
        AfRewardAdEligible();
        return;
    }
    // With id 7 and no video loaded, ShowInterReward stores 7 and sets _isInterReward; if an
    // interstitial is ready it is shown, and its closing calls the handler with 7.
    ShowInterReward(id, std::move(success));
}

void AdsManager::ShowInterReward(int id, std::function<void(int)> success) {
    _id = id;
    _isInterReward = true;
    if (success) RewardCallback = std::move(success);
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk != nullptr && sdk->IsReady(AdFormat::Interstitial, AdInterId)) {
        sdk->Show(AdFormat::Interstitial, AdInterId, std::to_string(id));
        AfInterEligible();
    }
}

bool AdsManager::IsVideoAvailable() const {
    engine::sdk::AdMediation* sdk = Sdk();
    return sdk != nullptr && sdk->IsReady(AdFormat::Rewarded, AdRewardId);
}

bool AdsManager::IsInterAvailable() const {
    engine::sdk::AdMediation* sdk = Sdk();
    return sdk != nullptr && sdk->IsReady(AdFormat::Interstitial, AdInterId);
}

void AdsManager::CheckLoadReward() {
    if (IsVideoAvailable()) return;
    // Stopping the old routine first leaves one loop running and restarts its wait: a load that
    // fails at second 2 is asked for again at 2, then at 8 and 14, unless another failure restarts
    // the count.
    StopRoutine(kCheckReward);
    StartRoutine(kCheckReward, RepeatCheck(true, kRewardCheckEvery));
    if (engine::sdk::AdMediation* sdk = Sdk()) sdk->Load(AdFormat::Rewarded, AdRewardId);
}

// The repetition of a check: every `every` seconds of game time the check runs again; while an
// advertisement is loaded it returns at once, otherwise it asks for one. (A check that finds
// nothing loaded would restart the repetition at the same phase, so the loop just goes on.)
engine::Routine AdsManager::RepeatCheck(bool reward, float every) {
    for (;;) {
        co_await engine::WaitForSeconds(every);
        engine::sdk::AdMediation* sdk = Sdk();
        if (sdk == nullptr) continue;
        if (reward) {
            if (!sdk->IsReady(AdFormat::Rewarded, AdRewardId)) sdk->Load(AdFormat::Rewarded, AdRewardId);
        } else {
            if (!sdk->IsReady(AdFormat::Interstitial, AdInterId)) sdk->Load(AdFormat::Interstitial, AdInterId);
        }
    }
}

// --- interstitials ---

void AdsManager::InitInter() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    Drop(Group::Inter);
    engine::sdk::AdEvents& events = sdk->Events(AdFormat::Interstitial);
    Listen(Group::Inter, events.LoadedCallback, [this](const std::string&) { AfInterApiCalled(); });
    Listen(Group::Inter, events.LoadFailedCallback, [this](const std::string&, const AdError&) { CheckLoadInters(); });
    Listen(Group::Inter, events.DisplayedCallback, [this](const std::string&) {
        GameAnalytic::InterAds();
        CheckLoadInters();
        AfInterDisplayed();
        AdsShowCallback.Invoke(true);
        AdsInterShowCallback.Invoke(true);
        _isAdsShowing = true;
    });
    Listen(Group::Inter, events.DisplayFailedCallback, [this](const std::string&, const AdError&) {
        CheckLoadInters();
        GameAnalytic::InterShowError();
    });
    Listen(Group::Inter, events.HiddenCallback, [this](const std::string&) {
        // Pays when the interstitial stood in for a video. ShowInter clears the flag, without
        // which closing a plain interstitial would call the handler of an earlier rewarded request
        // again.
        if (_isInterReward) {
            if (RewardCallback) RewardCallback(_id);
            GameAnalytic::InterRewardAds();
        }
        GameAnalytic::InterAds();
        CheckLoadInters();
        AdsShowCallback.Invoke(false);
        AdsInterShowCallback.Invoke(false);
        _isAdsShowing = false;
    });
    CheckLoadInters();
    StopRoutine(kReloadInters);
    // A second timer beside the 5-second check. With none loaded and no failure event in between,
    // requests go out at 0, 5, 8, 13, 16 and 21 seconds, because each 8-second tick asks at once
    // and restarts the shorter wait. It also notices an interstitial that stops being ready
    // without an event.
    StartRoutine(kReloadInters, ReloadInters());
}

engine::Routine AdsManager::ReloadInters() {
    for (;;) {
        co_await engine::WaitForSeconds(kIntersReloadEvery);
        CheckLoadInters();
    }
}

void AdsManager::CheckLoadInters() {
    if (IsInterAvailable()) return;
    StopRoutine(kCheckInters);
    StartRoutine(kCheckInters, RepeatCheck(false, kIntersCheckEvery));
    if (engine::sdk::AdMediation* sdk = Sdk()) sdk->Load(AdFormat::Interstitial, AdInterId);
}

void AdsManager::ShowInter() {
    _id = 0;
    _isInterReward = false;
    if (!AdsCapping::IsCanShowInter || IsRemoveAds() || !AdsShow::IsCanShowInterByLevel()) return;
    if (IsInterAvailable()) {
        Sdk()->Show(AdFormat::Interstitial, AdInterId);
        // The gap counts from the request to show, not from the closing. With a gap of 30, a show
        // at second 100 has further requests refused until 130.
        if (AdsCapping::HasInstance()) AdsCapping::Instance().Capping();
        AfInterEligible();
        return;
    }
    AdsBackFillAdmob::Instance().ShowAd();
    CheckLoadInters();
}

void AdsManager::ShowInterNoCapping() {
    if (IsRemoveAds()) return;
    if (IsInterAvailable()) {
        Sdk()->Show(AdFormat::Interstitial, AdInterId);
        AfInterEligible();
        return;
    }
    CheckLoadInters();
}

// --- banner and medium rectangle ---

void AdsManager::InitBanner() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr || IsRemoveAds()) return;
    Drop(Group::Banner);
    engine::sdk::AdEvents& events = sdk->Events(AdFormat::Banner);
    Listen(Group::Banner, events.LoadedCallback, [](const std::string&) { engine::Log::Debug("Banner ad loaded"); });
    Listen(Group::Banner, events.LoadFailedCallback, [](const std::string&, const AdError&) {});
    Listen(Group::Banner, events.ClickedCallback, [](const std::string&) { engine::Log::Debug("Banner ad clicked"); });
    Listen(Group::Banner, events.ExpandedCallback, [](const std::string&) {});
    Listen(Group::Banner, events.CollapsedCallback, [](const std::string&) {});
    sdk->CreateAdView(AdFormat::Banner, AdBannerId, engine::sdk::AdViewPosition::BottomCenter,
                      engine::sdk::AdColor{0, 0, 0, 0});
}

void AdsManager::InitializeMRecAds() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr || IsRemoveAds()) return;
    sdk->CreateAdView(AdFormat::MRec, AdMRecId, engine::sdk::AdViewPosition::BottomCenter);
    Drop(Group::MRec);
    engine::sdk::AdEvents& events = sdk->Events(AdFormat::MRec);
    Listen(Group::MRec, events.LoadedCallback, [](const std::string&) {});
    Listen(Group::MRec, events.LoadFailedCallback, [](const std::string&, const AdError&) {});
    Listen(Group::MRec, events.ClickedCallback, [](const std::string&) {});
    Listen(Group::MRec, events.ExpandedCallback, [](const std::string&) {});
    Listen(Group::MRec, events.CollapsedCallback, [](const std::string&) {});
}

void AdsManager::ShowBanner() {
    if (IsRemoveAds()) return;
    if (engine::sdk::AdMediation* sdk = Sdk()) sdk->ShowAdView(AdFormat::Banner, AdBannerId);
}

void AdsManager::DestroyBanner() {
    // There is no test for the bought removal, unlike in ShowBanner, so a banner already on screen
    // can still be hidden after the purchase.
    if (engine::sdk::AdMediation* sdk = Sdk()) sdk->HideAdView(AdFormat::Banner, AdBannerId);
}

void AdsManager::ShowMRect() {
    if (IsRemoveAds()) return;
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    // Both views are placed at the bottom centre, so the banner makes room first and HideMRect
    // brings it back.
    sdk->HideAdView(AdFormat::Banner, AdBannerId);
    sdk->ShowAdView(AdFormat::MRec, AdMRecId);
}

void AdsManager::HideMRect() {
    if (IsRemoveAds()) return;
    ShowBanner();
    if (engine::sdk::AdMediation* sdk = Sdk()) sdk->HideAdView(AdFormat::MRec, AdMRecId);
}

// --- app-open advertisement of the region ---

void AdsManager::AppOpenAds() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    Drop(Group::Open);
    Listen(Group::Open, sdk->Events(AdFormat::AppOpen).HiddenCallback, [this](const std::string&) {
        if (engine::sdk::AdMediation* s = Sdk()) s->Load(AdFormat::AppOpen, AdOpenId);
    });
    ShowAdOpenIfReady();
}

void AdsManager::ShowAdOpenIfReady() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    if (sdk->IsReady(AdFormat::AppOpen, AdOpenId)) {
        sdk->Show(AdFormat::AppOpen, AdOpenId);
    } else {
        // A load that completes does not show itself; the advertisement waits for the next call,
        // such as AdsDetectRussia's on return from the background.
        sdk->Load(AdFormat::AppOpen, AdOpenId);
    }
}

void AdsManager::InitAdsFromRussia() {
    // These steps have already run in OnInitialized when MaxInitCallback leads here; because each
    // Init drops its group first, the second run replaces the listeners.
    InitBanner();
    ShowBanner();
    InitializeMRecAds();
}

// --- paid impressions ---

void AdsManager::InitAdRevenue() {
    engine::sdk::AdMediation* sdk = Sdk();
    if (sdk == nullptr) return;
    // Dropped once, outside the loop: all five formats share the group, so dropping inside it
    // would leave just the last format's listener.
    Drop(Group::Revenue);
    for (AdFormat format :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec, AdFormat::AppOpen}) {
        Listen(Group::Revenue, sdk->Events(format).RevenuePaidCallback,
               [this](const AdRevenue& revenue) { OnRevenuePaid(revenue); });
    }
}

void AdsManager::OnRevenuePaid(const AdRevenue& revenue) {
    std::vector<AnalyticsParameter> parameters{
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", revenue.Network},
        {"ad_unit_name", revenue.Unit},
        {"ad_format", revenue.Format},
        {"value", revenue.Value},
        {"currency", std::string("USD")},
    };
    GameAnalytic::Log("ad_impression_abi", parameters);
    GameAnalytic::Log("ad_impression", std::move(parameters));

    engine::sdk::Attribution* attribution = engine::sdk::Services::Current().attribution;
    if (attribution == nullptr) return;
    engine::sdk::AttributedRevenue record;
    record.network = revenue.Network;
    record.mediationNetwork = engine::sdk::AttributedRevenue::kMediationSdk;
    record.currency = "USD";
    record.revenue = revenue.Value;
    record.details = {{"ad_platform", "appLovin"},
                      {"ad_source", revenue.Network},
                      {"ad_unit_name", revenue.Unit},
                      {"ad_format", revenue.Format},
                      {"placement", revenue.Placement},
                      {"value", ValueText(revenue.Value)},
                      {"currency", "USD"}};
    // An exception is logged and stops here, so it does not travel back into the SDK's event that
    // called this method.
    try {
        attribution->LogAdRevenue(record);
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("AppflyersError: ") + e.what());
    }
}

// --- attribution funnel ---

void AdsManager::SendFunnel(const char* event) {
    try {
        engine::sdk::Attribution* attribution = engine::sdk::Services::Current().attribution;
        // Throwing sends a missing service through the same log line as a failing call; either way
        // the caller goes on.
        if (attribution == nullptr) throw std::runtime_error("no attribution service");
        attribution->LogEvent(event, {{"af_currency", "USD"}});
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("AppflyersError: ") + e.what());
    }
}

// The steps of an interstitial in the order they usually come: AfInterApiCalled when one has
// loaded, AfInterEligible once Show has been called on a ready one, AfInterDisplayed when it
// opens.
void AdsManager::AfInterEligible() {
    SendFunnel("af_inters_ad_eligible");
}
void AdsManager::AfInterApiCalled() {
    SendFunnel("af_inters_api_called");
}
void AdsManager::AfInterDisplayed() {
    SendFunnel("af_inters_displayed");
}
void AdsManager::AfRewardAdEligible() {
    SendFunnel("af_rewarded_ad_eligible");
}
void AdsManager::AfRewardApiCalled() {
    SendFunnel("af_rewarded_api_called");
}
void AdsManager::AfRewardAdDisplayed() {
    SendFunnel("af_rewarded_ad_displayed");
}
