#include "game/ads/AdsDetectRussia.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GeoIP.h"
#include "game/ads/ServiceSettings.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(AdsDetectRussia);

namespace {
const std::string& StoredCode() {
    static const std::string none;
    const auto& code = GameModels::GetData().CountryCode;
    return code ? *code : none;
}
}  // namespace

bool AdsDetectRussia::IsRussia() {
    const std::string& code = StoredCode();
    return code == "RU" || code == "ru";
}

void AdsDetectRussia::Start() {
    if (!StoredCode().empty()) {
        LoadAdsFromRussia();
        return;
    }
    RequestCountry();
}

void AdsDetectRussia::OnApplicationPause(bool paused) {
    if (!paused && IsRussia()) AdsManager::Instance().ShowAdOpenIfReady();
}

void AdsDetectRussia::LoadAdsFromRussia() {
    if (!IsRussia()) return;
    AdsManager::Instance().MaxInitCallback.Add([] {
        AdsManager& ads = AdsManager::Instance();
        ads.InitAdsFromRussia();
        ads.AppOpenAds();
    });
}

void AdsDetectRussia::OnReply(const std::string& text) {
    // Whatever the reply holds, a bad one only leaves the code unknown until the next start.
    std::string error;
    std::optional<GeoIP> geo = GeoIP::Parse(text, &error);
    if (!geo) {
        engine::Log::Debug(error);
        return;
    }
    engine::Log::Debug(geo->countryCode);
    GameModels::SetCountryCode(geo->countryCode);
    LoadAdsFromRussia();
}

void AdsDetectRussia::RequestCountry() {}
