#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/Analytics.h"
#include "engine/sdk/EventJournal.h"
#include "engine/sdk/SimulatedTimeline.h"

namespace engine::sdk {

// An analytics service that keeps everything on the device: each logged event is recorded for
// tests to read (and, with a journal, appended to its file), remote values come from a table
// the test sets, and the messaging token is a fixed text.
class SimulatedAnalytics final : public Analytics {
public:
    struct Settings {
        double dependencyDelay = 0.2;  // seconds until the start-up check answers
        double fetchDelay = 0.5;       // seconds until a remote fetch answers
        double tokenDelay = 0.1;       // seconds from registering until the token arrives
        std::string token = "simulated-messaging-token";
        // what the start-up check answers until SetDependencyStatus says otherwise
        DependencyStatus dependencyStatus = DependencyStatus::Available;
    };

    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        bool collected;  // whether collection was on, so the real service would have sent it
    };

    SimulatedAnalytics() : SimulatedAnalytics(Settings{}) {}
    explicit SimulatedAnalytics(Settings settings)
        : _settings(std::move(settings)), _dependencyStatus(_settings.dependencyStatus) {}

    void CheckAndFixDependencies() override;
    void SetCollectionEnabled(bool enabled) override { _collectionEnabled = enabled; }
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {}) override;

    void SetRemoteDefaults(std::map<std::string, std::string> defaults) override { _defaults = std::move(defaults); }
    void FetchAndActivateRemote() override;
    bool RemoteBool(const std::string& key) const override;
    std::int64_t RemoteInt(const std::string& key) const override;
    double RemoteDouble(const std::string& key) const override;
    std::string RemoteString(const std::string& key) const override;
    RemoteSource RemoteSourceOf(const std::string& key) const override;

    void RegisterForMessages() override;

    void Advance(double seconds) { _timeline.Advance(seconds); }

    // Test controls.
    void SetDependencyStatus(DependencyStatus status) { _dependencyStatus = status; }
    // The values the next fetches find on the server.
    void SetServerValues(std::map<std::string, std::string> values) { _server = std::move(values); }
    void FailNextFetch(std::string message) { _nextFetchError = std::move(message); }
    // From now on LogEvent throws std::runtime_error with this message (nullopt: stop).
    void FailLogging(std::optional<std::string> message) { _logError = std::move(message); }
    // Delivers a push message from the next Advance; dropped when nobody registered.
    void DeliverMessage(RemoteMessage message);

    const std::vector<LoggedEvent>& Events() const { return _events; }
    std::vector<std::string> EventNames() const;
    void ClearEvents() { _events.clear(); }
    // From now on every logged event is also written to `journal`, timed by this service's clock.
    void SetJournal(EventJournal journal) { _journal = std::move(journal); }
    const EventJournal& Journal() const { return _journal; }
    bool IsCollectionEnabled() const { return _collectionEnabled; }

private:
    const std::string* Find(const std::string& key) const;

    Settings _settings;
    SimulatedTimeline _timeline;
    DependencyStatus _dependencyStatus = DependencyStatus::Available;
    bool _collectionEnabled = false;
    bool _registered = false;
    std::vector<LoggedEvent> _events;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _server;
    std::map<std::string, std::string> _active;
    std::optional<std::string> _nextFetchError;
    std::optional<std::string> _logError;
    EventJournal _journal;
};

}  // namespace engine::sdk
