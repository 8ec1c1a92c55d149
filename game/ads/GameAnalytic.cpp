/*
 * Builds the names and parameters of the game's events and sends them all through Log, the one
 * place that talks to the analytics service. Callers need no checks of their own, since a missing
 * service or a standard exception ends as a debug line.
 */
#include "game/ads/GameAnalytic.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/sdk/Services.h"
#include "game/ads/FirebaseExecute.h"

using engine::sdk::AnalyticsParameter;

// Ready-only events that come too early are discarded silently, not queued; the others are
// attempted whatever the flag says.
void GameAnalytic::Log(const std::string& name, std::vector<AnalyticsParameter> parameters, bool readyOnly) {
    if (readyOnly && !FirebaseExecute::isFirebaseInitialized) return;
    try {
        engine::sdk::Analytics* analytics = engine::sdk::Services::Current().analytics;
        // Thrown so that a missing service takes the same path to the debug log as a failed send.
        if (analytics == nullptr) throw std::runtime_error("no analytics service");
        analytics->LogEvent(name, std::move(parameters));
    } catch (const std::exception& e) {
        engine::Log::Debug(e.what());
    }
}

void GameAnalytic::Play(int zone, int level) {
    // Zone 1, level 3 gives "Play_1_3": the numbers are part of the event name, not parameters.
    Log("Play_" + std::to_string(zone) + "_" + std::to_string(level));
}
void GameAnalytic::Lose(int zone, int level) {
    Log("Lose_" + std::to_string(zone) + "_" + std::to_string(level));
}
void GameAnalytic::WatchAds(int id) {
    Log("WatchAds", {{"AdsSuccess", std::int64_t{id}}});
}
void GameAnalytic::BackFill() {
    Log("i_backfill");
}
void GameAnalytic::Collap() {
    Log("i_collap");
}
void GameAnalytic::InterShowError() {
    // The empty braces stand for no parameters and are needed to reach the readyOnly argument.
    Log("i_inter_error", {}, true);
}
void GameAnalytic::InterLoadError() {
    Log("i_inter_load_error", {}, true);
}
void GameAnalytic::InterAds() {
    Log("i_inter", {}, true);
}
void GameAnalytic::RewardAds() {
    Log("i_reward", {}, true);
}
void GameAnalytic::InterRewardAds() {
    Log("i_inter_reward", {}, true);
}
void GameAnalytic::OpenAds() {
    Log("i_open_ads", {}, true);
}
void GameAnalytic::Rate5() {
    Log("rate_5");
}
void GameAnalytic::RateSmall() {
    Log("rate_small");
}
void GameAnalytic::AdsBackFillInter() {
    Log("i_back_fill", {}, true);
}
void GameAnalytic::AdsBackFillInter_Medium() {
    Log("i_back_fill_m", {}, true);
}
void GameAnalytic::AdsBackFillInter_AllPrice() {
    Log("i_back_fill_ap", {}, true);
}
