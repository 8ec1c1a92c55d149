/*
 * Shows one zone's lock state and progress from ZoneModels and reacts to a tap. Config refreshes
 * the panels, then the level text. A tap either loads the game scene or asks for a rewarded video,
 * whose callback ends in OnReward; there the video either opens one level or is counted, after
 * which Config redraws the slot. ZoneId is the key for all these lookups.
 */
#include "game/meta/ZoneSlot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsRewardID.h"
#include "game/foundation/Constants.h"
#include "game/foundation/QK_SoundUtils.h"
#include "game/meta/MetaText.h"

REGISTER_COMPONENT(ZoneSlot, ZoneId, TxtLevel, LockPanel, LockPlayPanel, TxtWatchAds, TxtDescription);

void ZoneSlot::Config() {
    CheckLock();
    SetLevelText();
}

void ZoneSlot::CheckLock() {
    if (LockPanel) LockPanel->SetActive(false);
    if (LockPlayPanel) LockPlayPanel->SetActive(false);
    if (ZoneModels::IsUnlockZone(ZoneId)) return;
    _zoneUnlock = ZoneModels::GetZoneUnlock(ZoneId);
    // A locked zone without an unlock rule shows neither panel, since both were hidden above.
    if (_zoneUnlock == nullptr) return;
    if (_zoneUnlock->NumberWatchAds == ZoneUnlock::PlayWithAds) {
        if (LockPlayPanel) LockPlayPanel->SetActive(true);
        return;
    }
    if (LockPanel) LockPanel->SetActive(true);
    const std::string required = std::to_string(_zoneUnlock->NumberWatchAds);
    const ZoneWatchAds* watched = ZoneModels::GetZoneWatchAds(ZoneId);
    if (TxtWatchAds) TxtWatchAds->SetText(std::to_string(watched ? watched->NumberWatchAds : 0) + "/" + required);
    // The first call uses up the "[d]" mark, so later calls find nothing to replace and the number
    // stays as written.
    if (TxtDescription) TxtDescription->SetText(MetaText::ReplaceAll(TxtDescription->text, "[d]", required));
}

void ZoneSlot::SetLevelText() {
    if (!TxtLevel) return;
    const std::string levels = std::to_string(ZoneModels::GetZoneLevel(ZoneId).size());
    const ZoneOwner* owner = ZoneModels::GetOwner(ZoneId);
    // LevelId counts from zero: 4 in a zone of 20 levels reads "LEVEL 5/20", and a zone without an
    // owner record reads "LEVEL 1/20".
    TxtLevel->SetText("LEVEL " + std::to_string(owner ? owner->LevelId + 1 : 1) + "/" + levels);
}

void ZoneSlot::OnPointerClick(const engine::PointerEventData&) {
    OnClick();
}

void ZoneSlot::OnClick() {
    Pellan::QK_SoundUtils::ClickButtonLow();
    if (ZoneModels::IsUnlockZone(ZoneId)) {
        ZoneModels::SetCurrentZoneId(ZoneId);
        engine::SceneManager::LoadScene(std::string(Constants::GameScene));
        return;
    }
    // The slot may be destroyed while the video plays; the Ref lets the callback notice that and
    // do nothing.
    engine::Ref<ZoneSlot> self(this);
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::UnlockZone, [self](int id) {
        if (self) self->OnReward(id);
    });
}

void ZoneSlot::OnReward(int id) {
    if (id != AdsRewardID::UnlockZone) return;
    const ZoneUnlock* rule = ZoneModels::GetZoneUnlock(ZoneId);
    // The lock is checked again because it may have changed since the tap.
    if (rule == nullptr || ZoneModels::IsUnlockZone(ZoneId)) return;
    if (rule->NumberWatchAds == ZoneUnlock::PlayWithAds) {
        ZoneModels::IsLevelPlayAds = true;
        ZoneModels::SetCurrentZoneId(ZoneId);
        engine::SceneManager::LoadScene(std::string(Constants::GameScene));
        return;
    }
    ZoneModels::AddZoneWatchAds(ZoneId);
    Config();
}
