#include "engine/sdk/SimulatedAttribution.h"

namespace engine::sdk {

void SimulatedAttribution::Init(const std::string& devKey, const std::string& appId) {
    _devKey = devKey;
    _appId = appId;
}

void SimulatedAttribution::Start() {
    if (_started) return;
    if (_devKey.empty()) {
        _timeline.After(0.0, [this] { ConversionFailedCallback("no developer key"); });
        return;
    }
    _started = true;
    for (auto& e : _held) _events.push_back(std::move(e));
    _held.clear();
    _timeline.After(_settings.conversionDelay, [this] { ConversionDataCallback(_conversion); });
}

void SimulatedAttribution::LogEvent(const std::string& name, std::map<std::string, std::string> values) {
    (_started ? _events : _held).push_back(LoggedEvent{name, std::move(values)});
}

void SimulatedAttribution::LogAdRevenue(const AttributedRevenue& revenue) {
    if (!_adRevenueStarted) {
        ++_droppedRevenues;
        return;
    }
    _revenues.push_back(revenue);
}

}  // namespace engine::sdk
