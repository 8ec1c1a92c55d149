#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/sdk/AdMediation.h"
#include "game/foundation/SingletonGame.h"

// The one door through which the game asks for advertisements of the mediation SDK:
// interstitials between levels (capped, after the first level, back-filled by the second SDK
// when none is loaded), rewarded videos that pay their placement's reward (an interstitial
// stands in when none is loaded), the bottom banner, the medium rectangle of the end-of-level
// popups and, in one region, the mediation app-open advertisement. It keeps an interstitial
// and a rewarded video loaded, tells who listens when a full-screen advertisement opens and
// closes, and reports every paid impression and the funnel events.
//
// Nothing is shown while the player has bought the removal of advertisements, except what
// the player asks for: rewarded videos, the interstitial standing in for one, and the
// region's app-open advertisement.
class AdsManager : public Pellan::SingletonGame<AdsManager> {
public:
    // --- set in the scene; empty ad units are taken from the service settings ---
    bool IsOff = false;  // never initialise the SDK
    std::string AdRewardId;
    std::string AdInterId;
    std::string AdBannerId;
    std::string AdMRecId;
    std::string AdOpenId;

    // The reward handler of the last rewarded request, called with its placement code.
    std::function<void(int)> RewardCallback;
    // Called with the placement code when a rewarded video fails to display.
    std::function<void(int)> RewardFailedCallback;
    // True when an interstitial or a rewarded video opens, false when it closes.
    engine::Callback<bool> AdsShowCallback;
    // The same, for interstitials only.
    engine::Callback<bool> AdsInterShowCallback;
    // Once the SDK reports itself initialised.
    engine::Callback<> MaxInitCallback;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // A rewarded video for placement `id`; `success` gets `id` once the reward is earned.
    void ShowRewardVideo(int id, std::function<void(int)> success);
    // An interstitial in place of a rewarded video; `success` gets `id` when it closes.
    void ShowInterReward(int id, std::function<void(int)> success);
    bool IsVideoAvailable() const;
    bool IsInterAvailable() const;
    // A capped interstitial (decline buttons, restart).
    void ShowInter();
    // An interstitial regardless of capping, level and back-fill.
    void ShowInterNoCapping();

    void InitVideoAds();
    void InitInter();
    void InitBanner();
    void InitializeMRecAds();
    void InitAdRevenue();
    void CheckLoadReward();
    void CheckLoadInters();

    void ShowBanner();
    void DestroyBanner();  // hides it; it can be shown again
    void ShowMRect();
    void HideMRect();

    void AppOpenAds();
    void ShowAdOpenIfReady();
    void InitAdsFromRussia();

    // The attribution funnel.
    void AfInterEligible();
    void AfInterApiCalled();
    void AfInterDisplayed();
    void AfRewardAdEligible();
    void AfRewardApiCalled();
    void AfRewardAdDisplayed();

    // --- for tests and the desktop overlay ---
    int CurrentId() const { return _id; }
    bool IsInterReward() const { return _isInterReward; }
    bool IsAdsShowing() const { return _isAdsShowing; }

private:
    void OnInitialized();
    void OnRevenuePaid(const engine::sdk::AdRevenue& revenue);
    void SendFunnel(const char* event);
    engine::Routine ReloadInters();
    engine::Routine RepeatCheck(bool reward, float every);

    int _id = 0;
    bool _isInterReward = false;
    bool _isAdsShowing = false;
    bool _isCapping = false;  // declared, never used

    // The facade's listeners on the SDK, by the Init step that added them, so that an
    // initialisation coming again replaces them instead of doubling them.
    enum class Group { Reward, Inter, Banner, MRec, Revenue, Open };
    struct Subscription {
        Group group;
        std::function<void()> remove;
    };
    template <typename... Args, typename Fn>
    void Listen(Group group, engine::Callback<Args...>& list, Fn fn);
    void Drop(Group group);
    std::vector<Subscription> _subscriptions;
    engine::ListenerId _initListener = 0;
    engine::ListenerId _rewardListener = 0;
};
