#include "game/ads/AdsDetectRussia.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GeoIP.h"
#include "game/ads/ServiceSettings.h"
#include "game/foundation/HTTPClientMain.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(AdsDetectRussia);

namespace {
constexpr long kTimeoutMs = 10000;
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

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

void AdsDetectRussia::RequestCountry() {
    const std::string url = GeolocationUrl();
    if (url.empty()) {
        engine::Log::Debug("no geolocation endpoint is set: the country stays unknown");
        return;
    }
    ZorvGame::HTTPClientMain& client = ZorvGame::HTTPClientMain::Instance();
    // A reply about one address is a few hundred bytes and comes quickly; a slow or huge one
    // is no answer (the next start asks again).
    client.Limits.timeoutMs = std::min(client.Limits.timeoutMs, kTimeoutMs);
    client.Limits.connectTimeoutMs = std::min(client.Limits.connectTimeoutMs, kTimeoutMs);
    client.Limits.maxReplyBytes = std::min(client.Limits.maxReplyBytes, kMaxReplyBytes);
    engine::Ref<AdsDetectRussia> self(this);
    client.GETFullUrl(url, [self](const ZorvGame::HTTPResponseCallback& response) {
        if (!self) return;
        if (response.text().empty() && !response.data->error().empty()) {
            engine::Log::Debug(response.data->error());
            return;
        }
        self->OnReply(response.text());
    });
}

std::string AdsDetectRussia::GeolocationUrl() {
    // A tester (or a test run that must not reach the internet) can point the check elsewhere,
    // or turn it off with an empty value, without editing the settings file.
    if (const char* url = std::getenv("ZORV_GEOLOCATION_URL")) return url;
    return ServiceSettings::Current().GeolocationUrl;
}
