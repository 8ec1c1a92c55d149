#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventJournal.h"
#include "engine/sdk/SimulatedTimeline.h"

namespace engine::sdk {

// An attribution service that records what it is sent. Like the real one it keeps the events
// logged before it is started and sends them, in order, when it starts; revenue reported
// before the ad-revenue module is started is lost. With a journal, every call (init, start,
// funnel event, ad-revenue start, revenue) is also appended to its file as it is made; the
// developer key is not written there.
class SimulatedAttribution final : public Attribution {
public:
    struct Settings {
        double conversionDelay = 1.0;  // seconds from Start to the conversion data
    };

    struct LoggedEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };

    SimulatedAttribution() : SimulatedAttribution(Settings{}) {}
    explicit SimulatedAttribution(Settings settings) : _settings(settings) {}

    void Init(const std::string& devKey, const std::string& appId) override;
    void Start() override;
    void LogEvent(const std::string& name, std::map<std::string, std::string> values = {}) override;
    void StartAdRevenue() override;
    void LogAdRevenue(const AttributedRevenue& revenue) override;

    void Advance(double seconds) { _timeline.Advance(seconds); }

    // Test controls and records.
    void SetConversionData(std::map<std::string, std::string> data) { _conversion = std::move(data); }
    bool IsStarted() const { return _started; }
    const std::string& DevKey() const { return _devKey; }
    const std::vector<LoggedEvent>& Events() const { return _events; }
    std::size_t HeldEvents() const { return _held.size(); }
    const std::vector<AttributedRevenue>& Revenues() const { return _revenues; }
    int DroppedRevenues() const { return _droppedRevenues; }
    // From now on every call is also written to `journal`, timed by this service's clock.
    void SetJournal(EventJournal journal) { _journal = std::move(journal); }
    const EventJournal& Journal() const { return _journal; }

private:
    Settings _settings;
    SimulatedTimeline _timeline;
    std::string _devKey;
    std::string _appId;
    bool _started = false;
    bool _adRevenueStarted = false;
    std::map<std::string, std::string> _conversion{{"status", "organic"}};
    std::vector<LoggedEvent> _held;
    std::vector<LoggedEvent> _events;
    std::vector<AttributedRevenue> _revenues;
    int _droppedRevenues = 0;
    EventJournal _journal;
};

}  // namespace engine::sdk
