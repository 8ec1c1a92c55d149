#include "game/ads/ServiceSettings.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/sdk/DataFile.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::sdk::DependencyStatus;

constexpr int kMaxDepth = 16;

constexpr const char* kComment =
    "Settings of the outside services, for testers. These are test values: replace the keys, ad units and "
    "test devices with your own, and geolocationUrl with any endpoint that answers a GET with a JSON object "
    "carrying \"countryCode\". Under \"simulated\" is how this build's simulated services behave. Every member "
    "may be left out, and a left-out or wrong member takes its default. The game reads this file at start-up and "
    "never rewrites it; delete it to get the defaults back.";

constexpr const char* kSimulatedComment =
    "Delays are in seconds, fill rates from 0 (no load fills) to 1 (every load fills). formRequired: whether the "
    "consent form is required where this device is; deviceId: the device's identifier, which the consent request's "
    "test devices must hold for its debug geography to apply. dependencyStatus: Available, UnavailableDisabled, "
    "UnavailableMissing, UnavailableUpdating or UnavailableOther.";

ServiceSettings& Installed() {
    static ServiceSettings settings = ServiceSettings::Defaults();
    return settings;
}

// A member's name as a log line shows it: quoted, escaped, cut short.
std::string Quoted(const std::string& path) {
    constexpr std::size_t kShown = 80;
    std::string quoted = Json(path.substr(0, kShown)).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (path.size() > kShown) quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

void Fault(const std::string& what) {
    engine::Log::Error(std::string(ServiceSettings::FileName) + ": " + what);
}

// Every member of the file, in the file's order, for a visitor that writes or reads them. Both
// directions walk this one list, so the file written and the file read cannot drift apart.
template <typename Visitor>
void Members(Visitor& v, ServiceSettings& s) {
    v.Text("mediationSdkKey", s.MediationSdkKey);
    v.Text("rewardUnit", s.RewardUnit);
    v.Text("interUnit", s.InterUnit);
    v.Text("bannerUnit", s.BannerUnit);
    v.Text("mrecUnit", s.MRecUnit);
    v.Text("openUnit", s.OpenUnit);
    v.Text("splashOpenUnit", s.SplashOpenUnit);
    v.Text("appOpenUnit", s.AppOpenUnit);
    v.Text("backFillUnit", s.BackFillUnit);
    v.Text("collapsibleBannerUnit", s.CollapsibleBannerUnit);
    v.Text("nativeUnit", s.NativeUnit);
    v.Text("attributionKey", s.AttributionKey);
    v.Text("geolocationUrl", s.GeolocationUrl);
    v.TextList("consentTestDeviceIds", s.ConsentTestDeviceIds);
    engine::sdk::SimulatedServicesSettings& sim = s.Simulated;
    v.Section("simulated", kSimulatedComment, [&] {
        v.Section("mediation", nullptr, [&] {
            v.Delay("initDelay", sim.ads.InitDelay);
            v.Delay("loadDelay", sim.ads.LoadDelay);
            v.Share("fillRate", sim.ads.FillRate);
            v.Delay("showDuration", sim.ads.ShowDuration);
            v.Delay("rewardDelay", sim.ads.RewardAfter);
        });
        v.Section("secondAdSdk", nullptr, [&] {
            v.Delay("initDelay", sim.secondAds.InitDelay);
            v.Delay("loadDelay", sim.secondAds.LoadDelay);
            v.Share("fillRate", sim.secondAds.FillRate);
            v.Delay("showDuration", sim.secondAds.ShowDuration);
        });
        v.Section("consent", nullptr, [&] {
            v.Flag("formRequired", sim.consent.deviceInEea);
            v.Text("deviceId", sim.consent.deviceId);
            v.Delay("updateDelay", sim.consent.updateDelay);
            v.Delay("formDelay", sim.consent.formDelay);
        });
        v.Section("analytics", nullptr, [&] {
            v.Status("dependencyStatus", sim.analytics.dependencyStatus);
            v.Delay("dependencyDelay", sim.analytics.dependencyDelay);
            v.Delay("fetchDelay", sim.analytics.fetchDelay);
        });
        v.Section("attribution", nullptr, [&] { v.Delay("conversionDelay", sim.attribution.conversionDelay); });
    });
}

class Writer {
public:
    explicit Writer(Json& root) : _at(&root) {}

    void Text(const char* name, const std::string& value) { (*_at)[name] = value; }
    void TextList(const char* name, const std::vector<std::string>& values) { (*_at)[name] = values; }
    void Delay(const char* name, double value) { (*_at)[name] = value; }
    // through its decimal text, so 0.9f is written 0.9 and not 0.8999999761581421
    void Share(const char* name, float value) { (*_at)[name] = std::stod(std::to_string(value)); }
    void Flag(const char* name, bool value) { (*_at)[name] = value; }
    void Status(const char* name, DependencyStatus value) { (*_at)[name] = engine::sdk::DependencyStatusName(value); }
    void Section(const char* name, const char* comment, const std::function<void()>& members) {
        Json* outer = _at;
        _at = &((*outer)[name] = Json::object());
        if (comment) (*_at)["_comment"] = comment;
        members();
        _at = outer;
    }

private:
    Json* _at;
};

class Reader {
public:
    explicit Reader(const Json& root) : _at(&root) {}

    void Text(const char* name, std::string& target) {
        if (const Json* v = Take(name)) {
            if (v->is_string())
                target = v->get<std::string>();
            else
                Wrong(name, "text");
        }
    }

    void TextList(const char* name, std::vector<std::string>& target) {
        const Json* v = Take(name);
        if (!v) return;
        std::vector<std::string> values;
        if (v->is_array()) {
            for (const Json& item : *v) {
                if (!item.is_string()) break;
                values.push_back(item.get<std::string>());
            }
        }
        if (!v->is_array() || values.size() != v->size()) return Wrong(name, "a list of texts");
        target = std::move(values);
    }

    void Delay(const char* name, double& target) {
        if (const Json* v = Take(name)) {
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= 0.0)
                target = v->get<double>();
            else
                Wrong(name, "a number of seconds, 0 or more");
        }
    }

    void Share(const char* name, float& target) {
        if (const Json* v = Take(name)) {
            if (v->is_number() && v->get<double>() >= 0.0 && v->get<double>() <= 1.0)
                target = static_cast<float>(v->get<double>());
            else
                Wrong(name, "a number from 0 to 1");
        }
    }

    void Flag(const char* name, bool& target) {
        if (const Json* v = Take(name)) {
            if (v->is_boolean())
                target = v->get<bool>();
            else
                Wrong(name, "true or false");
        }
    }

    void Status(const char* name, DependencyStatus& target) {
        if (const Json* v = Take(name)) {
            std::optional<DependencyStatus> status;
            if (v->is_string()) status = engine::sdk::DependencyStatusFromName(v->get<std::string>());
            if (status)
                target = *status;
            else
                Wrong(name, "the name of a dependency status");
        }
    }

    void Section(const char* name, const char*, const std::function<void()>& members) {
        const Json* v = Take(name);
        if (!v) return;
        if (!v->is_object()) return Fault(Quoted(Path(name)) + " is not an object; its defaults are used");
        const Json* outer = _at;
        const std::string outerPath = _path;
        std::set<std::string> outerTaken = std::move(_taken);
        _at = v;
        _path = Path(name);
        _taken.clear();
        members();
        ReportUnknown();
        _at = outer;
        _path = outerPath;
        _taken = std::move(outerTaken);
    }

    // The members of the object being read that no visit asked for.
    void ReportUnknown() const {
        for (const auto& [key, value] : _at->items()) {
            if (key != "_comment" && !_taken.count(key))
                Fault(Quoted(Path(key)) + " is not a member the game knows; it is ignored");
        }
    }

private:
    const Json* Take(const char* name) {
        _taken.insert(name);
        auto it = _at->find(name);
        return it == _at->end() ? nullptr : &*it;
    }

    std::string Path(const std::string& name) const { return _path.empty() ? name : _path + "." + name; }

    void Wrong(const char* name, const char* expected) const {
        Fault(Quoted(Path(name)) + " is not " + expected + "; its default is used");
    }

    const Json* _at;
    std::string _path;
    std::set<std::string> _taken;
};

}  // namespace

const ServiceSettings& ServiceSettings::Current() {
    return Installed();
}

void ServiceSettings::Install(ServiceSettings settings) {
    Installed() = std::move(settings);
}

ServiceSettings ServiceSettings::Defaults() {
    ServiceSettings s;
    // The build's own test values: they reach only the simulated services. A build with real
    // services takes its values from the file a tester edits, never from here.
    s.MediationSdkKey = "test-only_simulated-mediation-sdk-key_not-for-release_0123456789abcdefghijklmnopqrstuv";
    s.RewardUnit = "test-mediation-rewarded-unit";
    s.InterUnit = "test-mediation-interstitial-unit";
    s.BannerUnit = "test-mediation-banner-unit";
    s.MRecUnit = "test-mediation-mrec-unit";
    s.OpenUnit = "test-mediation-app-open-unit";
    s.SplashOpenUnit = "test-second-sdk-splash-app-open-unit";
    s.AppOpenUnit = "test-second-sdk-app-open-unit";
    s.BackFillUnit = "test-second-sdk-back-fill-unit";
    s.CollapsibleBannerUnit = "test-second-sdk-collapsible-banner-unit";
    s.NativeUnit = "test-second-sdk-native-unit";
    s.AttributionKey = "test-attribution-dev-key";
    s.GeolocationUrl = "http://ip-api.com/json";
    s.ConsentTestDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
    // the simulated device is the test device, so the consent request's debug geography applies
    s.Simulated.consent.deviceId = s.ConsentTestDeviceIds.front();
    return s;
}

std::string ServiceSettings::ToText(const ServiceSettings& settings) {
    Json root = Json::object();
    root["_comment"] = kComment;
    Writer writer(root);
    ServiceSettings copy = settings;
    Members(writer, copy);
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

ServiceSettings ServiceSettings::Parse(std::string_view text) {
    Json root;
    engine::JsonError error;
    engine::JsonLimits limits;
    limits.maxDepth = kMaxDepth;
    limits.allowComments = true;  // a tester may note why a value was changed
    if (!engine::ParseJson(text, root, error, limits)) {
        // the parser's message quotes the text near the fault, which may be a key: only where it is
        Fault(error.tooDeep ? "nested more than " + std::to_string(kMaxDepth) + " deep; the defaults are used"
                            : "not JSON (at byte " + std::to_string(error.byte) + "); the defaults are used");
        return Defaults();
    }
    if (!root.is_object()) {
        Fault("not a JSON object; the defaults are used");
        return Defaults();
    }
    ServiceSettings settings = Defaults();
    Reader reader(root);
    Members(reader, settings);
    reader.ReportUnknown();
    return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    engine::sdk::DataFileText read = engine::sdk::ReadDataFile(file, MaxFileBytes);
    switch (read.state) {
        case engine::sdk::DataFileText::State::Read:
            return Parse(read.text);
        case engine::sdk::DataFileText::State::TooLarge:
            Fault("larger than " + std::to_string(MaxFileBytes) + " bytes; the defaults are used");
            return Defaults();
        case engine::sdk::DataFileText::State::Unreadable:
            Fault("cannot be read; the defaults are used");
            return Defaults();
        case engine::sdk::DataFileText::State::Missing:
            break;
    }
    // Written beside and moved into place, so a start cut short never leaves half a file that
    // every later start would keep.
    ServiceSettings defaults = Defaults();
    std::filesystem::path partial = file;
    partial += ".new";
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ToText(defaults);
        out.flush();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        Fault("cannot be written in the data folder; the defaults are used");
    } else {
        engine::Log::Info(std::string(FileName) + " written with the defaults in " + dataFolder.string());
    }
    return defaults;
}
