/*
 * Closes the static gate that AdsManager::ShowInter tests, and opens it again from a routine after
 * Time seconds.
 */
#include "game/ads/AdsCapping.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(AdsCapping, Time, IsIgnore, IsRemote, IsCappingWhenStart);

namespace {
constexpr const char* kGapRoutine = "CappingGap";
}

void AdsCapping::Start() {
    IsCanShowInter = true;
    if (IsCappingWhenStart) Capping();
}

void AdsCapping::Capping() {
    // an inactive object runs no routine: closing here would close interstitials for good
    if (IsIgnore || !gameObject().activeInHierarchy()) return;
    IsCanShowInter = false;
    StartRoutine(kGapRoutine, Gap(Time));
}

void AdsCapping::ResetCapping() {
    StopRoutine(kGapRoutine);
    // Stopping the routine also stops its reopening line, so the gate is opened here by hand.
    IsCanShowInter = true;
}

void AdsCapping::OnRemoteCappingTime(int seconds) {
    // A gap already running keeps the length it was started with.
    if (IsRemote) Time = seconds;
}

engine::Routine AdsCapping::Gap(int seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    IsCanShowInter = true;
}
