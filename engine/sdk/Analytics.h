#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"

namespace engine::sdk {

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The outcome of the start-up check of the analytics service.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};

const char* DependencyStatusName(DependencyStatus status);
// The status of a name DependencyStatusName gives; nullopt for any other text.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

// Where a remote value came from: the active fetched values, the defaults, or neither.
enum class RemoteSource { Remote, Default, Static };

// A push message as the messaging module hands it over.
struct RemoteMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The analytics service with its remote values and its messaging module. Replies come later,
// on the main thread.
class Analytics {
public:
    virtual ~Analytics() = default;

    // Checks (and where it can, fixes) what the service needs; answered by DependenciesCallback.
    virtual void CheckAndFixDependencies() = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {}) = 0;

    // Remote values: defaults stand until a fetch is activated; answered by RemoteFetchedCallback.
    virtual void SetRemoteDefaults(std::map<std::string, std::string> defaults) = 0;
    virtual void FetchAndActivateRemote() = 0;
    // Typed reads of one value; a missing or unreadable value reads as false, 0 or "".
    virtual bool RemoteBool(const std::string& key) const = 0;
    virtual std::int64_t RemoteInt(const std::string& key) const = 0;
    virtual double RemoteDouble(const std::string& key) const = 0;
    virtual std::string RemoteString(const std::string& key) const = 0;
    virtual RemoteSource RemoteSourceOf(const std::string& key) const = 0;

    // Messaging: registering makes the module deliver its token (TokenReceivedCallback) and
    // from then on the messages it receives (MessageReceivedCallback).
    virtual void RegisterForMessages() = 0;

    Callback<DependencyStatus> DependenciesCallback;
    Callback<ServiceError> RemoteFetchedCallback;
    Callback<const std::string&> TokenReceivedCallback;
    Callback<const RemoteMessage&> MessageReceivedCallback;
};

// How the remote values of the service read text as a boolean, an integer or a number; shared
// by implementations so they agree on it.
bool ParseRemoteBool(const std::string& text);
std::int64_t ParseRemoteInt(const std::string& text);
double ParseRemoteDouble(const std::string& text);

}  // namespace engine::sdk
