/*
 * Records attribution calls in memory, and in the journal before the started checks, so refused
 * starts and dropped revenue appear there too. A successful Start switches LogEvent from _held to
 * _events; StartAdRevenue is a separate switch, and Start does not turn it on.
 */
#include "engine/sdk/SimulatedAttribution.h"

#include <nlohmann/json.hpp>

namespace engine::sdk {
namespace {

using Json = nlohmann::ordered_json;

Json TextParams(const std::map<std::string, std::string>& values) {
    Json params = Json::object();
    for (const auto& [key, value] : values) params[key] = value;
    return params;
}

}  // namespace

void SimulatedAttribution::Init(const std::string& devKey, const std::string& appId) {
    _devKey = devKey;
    _appId = appId;
    if (_journal.IsOpen())
        _journal.Append(_timeline.Now(), "init", Json{{"hasDevKey", !devKey.empty()}, {"appId", appId}});
}

void SimulatedAttribution::Start() {
    if (_journal.IsOpen()) _journal.Append(_timeline.Now(), "start", Json::object());
    if (_started) return;
    // _started stays false here, so Start can be called again with success once Init has supplied
    // a key.
    if (_devKey.empty()) {
        _timeline.After(0.0, [this] { ConversionFailedCallback("no developer key"); });
        return;
    }
    _started = true;
    // Held events enter _events before LogEvent can add to it directly, which keeps the order of
    // logging.
    for (auto& e : _held) _events.push_back(std::move(e));
    _held.clear();
    // _conversion is read when the delay ends, so data set after Start but before then is what
    // gets reported.
    _timeline.After(_settings.conversionDelay, [this] { ConversionDataCallback(_conversion); });
}

void SimulatedAttribution::LogEvent(const std::string& name, std::map<std::string, std::string> values) {
    if (_journal.IsOpen()) _journal.Append(_timeline.Now(), name, TextParams(values));
    (_started ? _events : _held).push_back(LoggedEvent{name, std::move(values)});
}

void SimulatedAttribution::StartAdRevenue() {
    if (_journal.IsOpen()) _journal.Append(_timeline.Now(), "ad_revenue_start", Json::object());
    _adRevenueStarted = true;
}

void SimulatedAttribution::LogAdRevenue(const AttributedRevenue& revenue) {
    if (_journal.IsOpen()) {
        Json params{{"network", revenue.network}, {"currency", revenue.currency}, {"revenue", revenue.revenue}};
        // A detail named like one of the three fields above replaces it in the journal line; the
        // entry in _revenues is unaffected.
        for (const auto& [key, value] : revenue.details) params[key] = value;
        _journal.Append(_timeline.Now(), "ad_revenue", params);
    }
    if (!_adRevenueStarted) {
        ++_droppedRevenues;
        return;
    }
    _revenues.push_back(revenue);
}

}  // namespace engine::sdk
