#pragma once

#include "game/ads/AdsRewardID.h"
#include "game/foundation/SingletonGame.h"

// Placement policies of interstitials (direct, on events, interspersed) and the level threshold
// before which none is shown. The screens call the facade directly; the policies are there for
// a screen that wants one.
class AdsShow : public Pellan::SingletonGame<AdsShow> {
public:
    AdsShowType Type = AdsShowType::Direct;  // set in the scene

    void Start() override;

    void ShowInterDirect();
    void ShowInterEvent(bool isWatchAds);
    void ShowInterInterspersed(AdsShowType type, bool isWatchAds);
    void ResetInterspersed();
    // No interstitial before the first level of the first zone has been passed.
    static bool IsCanShowInterByLevel();
    void SetCanShowInter();

    AdsShowType TypeInterspersed() const { return _typeInterspersed; }
    bool IsShowInterspersed() const { return _isShowInterspersed; }

private:
    AdsShowType _typeInterspersed = AdsShowType::Direct;
    bool _isShowInterspersed = false;
};
