/*
 * Answers analytics calls from in-memory state, with its callbacks scheduled on _timeline so that
 * they come out of a later Advance and not out of the call itself. Remote values move in two
 * steps: SetServerValues fills _server, and a fetch that succeeds copies that table to _active,
 * where Find looks before it tries _defaults. Logged events go to the journal, if one is open, and
 * then to _events.
 */
#include "engine/sdk/SimulatedAnalytics.h"

#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine::sdk {

void SimulatedAnalytics::CheckAndFixDependencies() {
    // The status is read when the delay ends, so SetDependencyStatus still changes the answer
    // while the check is under way.
    _timeline.After(_settings.dependencyDelay, [this] { DependenciesCallback(_dependencyStatus); });
}

void SimulatedAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // Thrown before anything is recorded, so a failed call leaves no trace in the journal or in
    // _events.
    if (_logError) throw std::runtime_error(*_logError);
    if (_journal.IsOpen()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // With two parameters of one name the later value wins here, while _events keeps both.
        for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        _journal.Append(_timeline.Now(), name, params);
    }
    _events.push_back(LoggedEvent{name, std::move(parameters), _collectionEnabled});
}

void SimulatedAnalytics::FetchAndActivateRemote() {
    // Taken at the call, so the failure belongs to this fetch and the next one succeeds again.
    ServiceError error = std::exchange(_nextFetchError, std::nullopt);
    _timeline.After(_settings.fetchDelay, [this, error] {
        // The server's values as they are when the fetch answers, not when it was asked.
        if (!error) _active = _server;
        RemoteFetchedCallback(error);
    });
}

// The pointer leads into one of the maps and goes stale when a fetch or SetRemoteDefaults replaces
// that table, so use it at once.
const std::string* SimulatedAnalytics::Find(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return &it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return &it->second;
    return nullptr;
}

bool SimulatedAnalytics::RemoteBool(const std::string& key) const {
    const std::string* v = Find(key);
    return v && ParseRemoteBool(*v);
}

std::int64_t SimulatedAnalytics::RemoteInt(const std::string& key) const {
    const std::string* v = Find(key);
    return v ? ParseRemoteInt(*v) : 0;
}

double SimulatedAnalytics::RemoteDouble(const std::string& key) const {
    const std::string* v = Find(key);
    return v ? ParseRemoteDouble(*v) : 0.0;
}

std::string SimulatedAnalytics::RemoteString(const std::string& key) const {
    const std::string* v = Find(key);
    return v ? *v : std::string();
}

RemoteSource SimulatedAnalytics::RemoteSourceOf(const std::string& key) const {
    // Must test the tables in the same order as Find, or the reported source would not match the
    // value.
    if (_active.count(key)) return RemoteSource::Remote;
    if (_defaults.count(key)) return RemoteSource::Default;
    return RemoteSource::Static;
}

void SimulatedAnalytics::RegisterForMessages() {
    if (_registered) return;
    // Set before the token arrives, so messages delivered during the token delay are accepted.
    _registered = true;
    _timeline.After(_settings.tokenDelay, [this] { TokenReceivedCallback(_settings.token); });
}

void SimulatedAnalytics::DeliverMessage(RemoteMessage message) {
    if (!_registered) return;
    _timeline.After(0.0, [this, message = std::move(message)] { MessageReceivedCallback(message); });
}

std::vector<std::string> SimulatedAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : _events) names.push_back(e.name);
    return names;
}

}  // namespace engine::sdk
