/*
 * Checks how the service settings file is created, read and defended against bad edits. Most tests
 * put some text in a temporary folder, load or parse it, and compare the result with the defaults
 * plus the few members the text changes. A log capture runs beside them, because a rejected member
 * or file has to leave exactly one error line, and that line may not repeat the value. The rule
 * running through the file tests is that a file already on disk keeps its bytes, however broken
 * they are.
 */
#include "game/ads/ServiceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using engine::sdk::DependencyStatus;

// Binary mode here and in Write keeps line ends untouched, so a file can be compared byte for byte
// with the text put into it. A file that cannot be opened reads as an empty string.
std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk before the next read. An existing file is replaced whole.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Two settings are the same when they write the same file.
void ExpectSame(const ServiceSettings& a, const ServiceSettings& b) {
    // A member that ToText left out would escape this comparison, so a new setting is covered here
    // only once it is written to the file.
    EXPECT_EQ(ServiceSettings::ToText(a), ServiceSettings::ToText(b));
}

// An empty text passes, which is why the callers check the size beside it.
bool AllOf(const std::string& text, bool (*ok)(char)) {
    return std::all_of(text.begin(), text.end(), [ok](char c) { return ok(c); });
}

struct ServiceSettingsFile : ::testing::Test {
    zorv::test::TempDir dir;
    // Initialised from dir, so it has to stay declared after it.
    fs::path file = dir.Path() / ServiceSettings::FileName;
    engine::LogCapture log;
};

TEST_F(ServiceSettingsFile, TheFirstStartWritesTheDefaultsWithACommentInAFixedOrder) {
    const ServiceSettings loaded = ServiceSettings::Load(dir.Path());
    ExpectSame(loaded, ServiceSettings::Defaults());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(log.Errors().empty());

    const std::string text = Text(file);
    // The newline and two spaces before the key appear only in indented output; compact JSON would
    // have neither.
    EXPECT_NE(text.find("\n  \"mediationSdkKey\": "), std::string::npos) << "pretty-printed";
    // Json is the ordered variant, which keeps members as the file has them. The plain
    // nlohmann::json sorts its keys, and the order check below would then say nothing about the
    // file.
    const Json root = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : root.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"_comment", "mediationSdkKey", "rewardUnit", "interUnit", "bannerUnit",
                                              "mrecUnit", "openUnit", "splashOpenUnit", "appOpenUnit", "backFillUnit",
                                              "collapsibleBannerUnit", "nativeUnit", "attributionKey", "geolocationUrl",
                                              "consentTestDeviceIds", "simulated"}));
    EXPECT_TRUE(root["_comment"].is_string());
    EXPECT_EQ(root["simulated"]["mediation"]["fillRate"], 1.0);
    EXPECT_EQ(root["simulated"]["analytics"]["dependencyStatus"], "Available");

    // the file reads back to what was written, and the values reached no log line
    ExpectSame(ServiceSettings::Parse(text), loaded);
    // Lines() holds the whole captured log, not just the errors, so the key may not slip out
    // through an informational line either.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(loaded.MediationSdkKey), std::string::npos);
}

TEST_F(ServiceSettingsFile, TheDefaultsHaveTheShapesOfRealValues) {
    const ServiceSettings d = ServiceSettings::Defaults();
    EXPECT_EQ(d.MediationSdkKey.size(), 86u);
    // The cast matters: std::isalnum and std::isdigit are undefined for negative values, which a
    // plain char can hold.
    EXPECT_TRUE(AllOf(d.MediationSdkKey,
                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }));
    ASSERT_EQ(d.ConsentTestDeviceIds.size(), 1u);
    EXPECT_EQ(d.ConsentTestDeviceIds[0].size(), 32u);
    EXPECT_TRUE(AllOf(d.ConsentTestDeviceIds[0],
                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }));
    for (const std::string* unit :
         {&d.RewardUnit, &d.InterUnit, &d.BannerUnit, &d.MRecUnit, &d.OpenUnit, &d.SplashOpenUnit, &d.AppOpenUnit,
          &d.BackFillUnit, &d.CollapsibleBannerUnit, &d.NativeUnit, &d.AttributionKey, &d.GeolocationUrl})
        EXPECT_FALSE(unit->empty());
}

TEST_F(ServiceSettingsFile, AFileThatIsThereIsReadAndNeverRewritten) {
    // Only some members are given, so the others must come from the defaults, and the // line
    // shows that comments are accepted in the file.
    const std::string edited = R"({
  // a tester's note
  "rewardUnit": "my-rewarded",
  "consentTestDeviceIds": ["AAAA", "BBBB"],
  "simulated": {
    "mediation": {"fillRate": 0.25, "loadDelay": 2},
    "consent": {"formRequired": true},
    "analytics": {"dependencyStatus": "UnavailableMissing"}
  }
})";
    Write(file, edited);
    const ServiceSettings loaded = ServiceSettings::Load(dir.Path());
    EXPECT_EQ(Text(file), edited);
    EXPECT_TRUE(log.Lines().empty());

    ServiceSettings expected = ServiceSettings::Defaults();
    expected.RewardUnit = "my-rewarded";
    expected.ConsentTestDeviceIds = {"AAAA", "BBBB"};
    expected.Simulated.ads.FillRate = 0.25f;
    expected.Simulated.ads.LoadDelay = 2.0;
    // The file's "formRequired" is stored as deviceInEea; the two names stand for the same switch.
    expected.Simulated.consent.deviceInEea = true;
    expected.Simulated.analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
    ExpectSame(loaded, expected);

    // broken edits are kept too
    Write(file, "{\"rewardUnit\": ");
    // The text ends before its value, so nothing can be parsed. Load falls back to the defaults
    // without putting a good file over the tester's unfinished edit.
    ExpectSame(ServiceSettings::Load(dir.Path()), ServiceSettings::Defaults());
    EXPECT_EQ(Text(file), "{\"rewardUnit\": ");
}

TEST_F(ServiceSettingsFile, AWrongMemberKeepsItsDefaultWithOneLineNamingItButNotItsValue) {
    struct Case {
        std::string member;  // as a JSON member, beside a good one
        std::string named;
    };
    // The cases cover wrong types, numbers out of range (a fill rate of 1.5, a delay of -1), null,
    // an unknown name and a list with one bad element, which loses the whole list. Text values
    // contain "secret" so that a leak into the log can be searched for.
    const std::vector<Case> cases = {
        {R"("mediationSdkKey": ["secret-value"])", "\"mediationSdkKey\""},
        {R"("geolocationUrl": 7)", "\"geolocationUrl\""},
        {R"("consentTestDeviceIds": ["secret-value", 5])", "\"consentTestDeviceIds\""},
        {R"("consentTestDeviceIds": "secret-value")", "\"consentTestDeviceIds\""},
        {R"("simulated": "secret-value")", "\"simulated\""},
        {R"("simulated": {"mediation": ["secret-value"]})", "\"simulated.mediation\""},
        {R"("simulated": {"mediation": {"fillRate": 1.5}})", "\"simulated.mediation.fillRate\""},
        {R"("simulated": {"secondAdSdk": {"fillRate": "secret-value"}})", "\"simulated.secondAdSdk.fillRate\""},
        {R"("simulated": {"mediation": {"loadDelay": -1}})", "\"simulated.mediation.loadDelay\""},
        {R"("simulated": {"consent": {"formRequired": "secret-value"}})", "\"simulated.consent.formRequired\""},
        {R"("simulated": {"analytics": {"dependencyStatus": "secret-value"}})",
         "\"simulated.analytics.dependencyStatus\""},
        {R"("simulated": {"attribution": {"conversionDelay": null}})", "\"simulated.attribution.conversionDelay\""},
        {R"("simulated": {"mediation": {"fillrate": 0}})", "\"simulated.mediation.fillrate\""},  // unknown
    };
    ServiceSettings expected = ServiceSettings::Defaults();
    expected.RewardUnit = "kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        log.Clear();
        // The good member stands before the bad one in the same object. RewardUnit must come out
        // as "kept", which shows that one bad member does not discard its neighbours.
        ExpectSame(ServiceSettings::Parse("{\"rewardUnit\": \"kept\", " + c.member + "}"), expected);
        ASSERT_EQ(log.Errors().size(), 1u);
        // With one error and one line in total, the error is the only thing logged.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.named), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(log.Errors()[0].find("secret"), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(ServiceSettingsFile, AFileThatIsNotAnObjectGivesTheDefaultsWithOneLine) {
    // In order: an array, a bare string, a syntax error from an unquoted value, arrays nested 100
    // deep, and blanks one byte longer than MaxFileBytes.
    const std::vector<std::string> texts = {
        R"(["secret-value"])", R"("secret-value")", R"({"rewardUnit": secret-value})",
        std::string(100, '[') + std::string(100, ']'), std::string(ServiceSettings::MaxFileBytes + 1, ' ')};
    for (const std::string& text : texts) {
        // Cut to 40 characters because the last text is as long as the size limit.
        SCOPED_TRACE(text.substr(0, 40));
        log.Clear();
        Write(file, text);
        ExpectSame(ServiceSettings::Load(dir.Path()), ServiceSettings::Defaults());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0].find("secret"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(Text(file), text);
    }
}

TEST_F(ServiceSettingsFile, WhereTheFileCannotBeWrittenOrReadTheDefaultsStand) {
    // A regular file stands where the folder should be, so the settings file can be neither read
    // nor created beneath it.
    Write(dir.Path() / "not-a-folder", "x");
    ExpectSame(ServiceSettings::Load(dir.Path() / "not-a-folder"), ServiceSettings::Defaults());
    EXPECT_EQ(log.Errors().size(), 1u);

    log.Clear();
    fs::create_directories(file);  // "services.json" is a folder
    // The path exists but is a folder, so this is the failed read, not the first start; the folder
    // must survive it.
    ExpectSame(ServiceSettings::Load(dir.Path()), ServiceSettings::Defaults());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(ServiceSettings, InstalledSettingsAreTheCurrentOnes) {
    ServiceSettings edited = ServiceSettings::Defaults();
    edited.InterUnit = "installed";
    ServiceSettings::Install(edited);
    EXPECT_EQ(ServiceSettings::Current().InterUnit, "installed");
    // The installed settings are shared by the whole process, so the defaults are put back for the
    // tests that run after this one.
    ServiceSettings::Install(ServiceSettings::Defaults());
    EXPECT_EQ(ServiceSettings::Current().InterUnit, ServiceSettings::Defaults().InterUnit);
}

}  // namespace
