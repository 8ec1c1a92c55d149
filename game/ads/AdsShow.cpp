/*
 * Passes a screen's request for an interstitial on to AdsManager only when it matches the policy
 * set in Type; calls meant for another policy do nothing. The interspersed policy also remembers
 * whose turn it is and whether it is used up.
 */
#include "game/ads/AdsShow.h"

#include "engine/core/Reflection.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(AdsShow, Type);

// Gives events the first turn; the field itself starts at Direct.
void AdsShow::Start() {
    if (Type == AdsShowType::Interspersed) _typeInterspersed = AdsShowType::Event;
}

void AdsShow::ShowInterDirect() {
    if (Type == AdsShowType::Direct) AdsManager::Instance().ShowInter();
}

void AdsShow::ShowInterEvent(bool isWatchAds) {
    if (Type == AdsShowType::Event && !isWatchAds) AdsManager::Instance().ShowInter();
}

// Turns alternate: an Event call passes the turn to Direct, the next Direct call shows one and
// blocks further calls until ResetInterspersed. A call out of turn changes nothing.
void AdsShow::ShowInterInterspersed(AdsShowType type, bool isWatchAds) {
    if (Type != AdsShowType::Interspersed || _isShowInterspersed || !AdsCapping::IsCanShowInter) return;
    if (type == AdsShowType::Direct && _typeInterspersed == AdsShowType::Direct) {
        _typeInterspersed = AdsShowType::Event;
        AdsManager::Instance().ShowInter();
        _isShowInterspersed = true;
    } else if (type == AdsShowType::Event && _typeInterspersed == AdsShowType::Event) {
        _typeInterspersed = AdsShowType::Direct;
        // A watched advertisement suppresses the interstitial but still uses up the event's turn.
        if (!isWatchAds) AdsManager::Instance().ShowInter();
    }
}

void AdsShow::ResetInterspersed() {
    _isShowInterspersed = false;
}

bool AdsShow::IsCanShowInterByLevel() {
    return ZoneModels::GetLevelId(0) > ZoneModels::LevelStartShowInter;
}

void AdsShow::SetCanShowInter() {
    engine::SettingsStore::Current().SetInt("can_show_inter", 1);
}
