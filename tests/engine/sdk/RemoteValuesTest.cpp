/*
 * Checks how a JSON object of remote values becomes a map of texts, and how a file of them is
 * read. ParseRemoteValues gives either the values with the names of ignored keys, or an error.
 * ReadRemoteValuesFile turns an error into an empty map and one log line, so its caller simply
 * gets no values. One test carries parsed values on into SimulatedAnalytics, whose typed getters
 * read the texts back as numbers and booleans.
 */
#include "engine/sdk/RemoteValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/SimulatedAnalytics.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::sdk;
using Values = std::map<std::string, std::string>;

// Gives "[[[]]]" for 3. Two runs of brackets are joined, so even 100000 levels need no recursion
// here.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(RemoteValues, ParseTable) {
    // values and ignored are compared only where ok is true, and error only where it is false.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        Values values;
        std::vector<std::string> ignored;
        std::string error;  // a fragment of the message
    };
    // The last row puts kRemoteValuesMaxBytes characters between the quotes, so the key and the
    // punctuation take the whole text nine bytes over the limit.
    const std::vector<Case> cases = {
        {"empty object", "{}", true, {}, {}, ""},
        {"text, numbers and booleans as the service hands them over",
         R"({"Chapter2": "on", "TimeShowInter": 30, "Rate": 0.25, "Big": 1e100, "Neg": -7, "AdsOpenApp": true,
             "Off": false})",
         true,
         {{"Chapter2", "on"},
          {"TimeShowInter", "30"},
          {"Rate", "0.25"},
          {"Big", "1e+100"},
          {"Neg", "-7"},
          {"AdsOpenApp", "true"},
          {"Off", "false"}},
         {},
         ""},
        {"other kinds are ignored and named",
         R"({"a": null, "b": [1], "c": {"d": 1}, "e": "kept"})",
         true,
         {{"e", "kept"}},
         {"a", "b", "c"},
         ""},
        {"a repeated key keeps its last value", R"({"k": "first", "k": 2})", true, {{"k", "2"}}, {}, ""},
        {"an array is not an object", "[1, 2]", false, {}, {}, "not a JSON object"},
        {"a bare text is not an object", R"("secret-value")", false, {}, {}, "not a JSON object"},
        {"not JSON", R"({"key": secret-value})", false, {}, {}, "not JSON (at byte"},
        {"empty text", "", false, {}, {}, "not JSON"},
        {"cut short", R"({"key": "va)", false, {}, {}, "not JSON"},
        {"nested a little is read and ignored", R"({"deep": )" + Nested(10) + "}", true, {}, {"deep"}, ""},
        {"nested too deep", R"({"deep": )" + Nested(100000) + "}", false, {}, {}, "nested more than"},
        {"larger than the limit",
         "{\"k\": \"" + std::string(kRemoteValuesMaxBytes, 'x') + "\"}",
         false,
         {},
         {},
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = ParseRemoteValues(c.text);
        ASSERT_EQ(parsed.ok(), c.ok) << (parsed.ok() ? "" : parsed.error());
        if (c.ok) {
            // Numbers are compared as text. 1e100 is expected as 1e+100, so a number is written
            // out from its parsed value, not copied from the input.
            EXPECT_EQ(parsed->values, c.values);
            EXPECT_EQ(parsed->ignored, c.ignored);
        } else {
            EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
            // Two rows carry secret-value in their text, so a message that copied its input would
            // be caught here.
            EXPECT_EQ(parsed.error().find("secret"), std::string::npos) << "nothing of the text is quoted";
        }
    }
}

TEST(RemoteValues, ParsedValuesReadBackAsTheTypesTheyWereWritten) {
    const auto parsed = ParseRemoteValues(R"({"i": 45, "d": 0.5, "b": true, "whole": 3.0})");
    ASSERT_TRUE(parsed.ok());
    SimulatedAnalytics analytics({.fetchDelay = 0.0});
    analytics.SetServerValues(parsed->values);
    analytics.FetchAndActivateRemote();
    // Even with a delay of 0 the fetch gets a step of the clock in which to finish before the
    // values are read.
    analytics.Advance(0.0);
    EXPECT_EQ(analytics.RemoteInt("i"), 45);
    EXPECT_EQ(analytics.RemoteDouble("d"), 0.5);
    EXPECT_TRUE(analytics.RemoteBool("b"));
    // 3.0 is a floating-point number in JSON and still has to read back as a whole one.
    EXPECT_EQ(analytics.RemoteInt("whole"), 3);
}

// Members are initialised in the order declared, and file is built from the path of dir, so dir
// has to stay above it.
struct RemoteValuesFile : ::testing::Test {
    zorv::test::TempDir dir;
    std::filesystem::path file = dir.Path() / kRemoteValuesFile;
    engine::LogCapture log;
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test reads it. Binary mode keeps the byte count exact on Windows too.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(RemoteValuesFile, AMissingFileIsNoValuesAndNoLogLine) {
    EXPECT_TRUE(ReadRemoteValuesFile(file).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteValuesFile, ABrokenFileIsOneErrorLineAndNoValues) {
    for (const std::string& text : {std::string("{\"a\": 1,"), std::string(kRemoteValuesMaxBytes + 1, ' ')}) {
        // Both rounds share one capture; without this the second would also count the first one's
        // error.
        log.Clear();
        Write(text);
        EXPECT_TRUE(ReadRemoteValuesFile(file).empty());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(RemoteValuesFile, IgnoredKeysAreNamedInOneLineAndTheRestIsKept) {
    Write(R"({"TimeShowInter": 30, "x": null, "y": [], "z": {}})");
    EXPECT_EQ(ReadRemoteValuesFile(file), (Values{{"TimeShowInter", "30"}}));
    // Ignored keys are logged as an error, yet unlike a broken file they do not cost the values
    // that could be read.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(R"("x", "y", "z")"), std::string::npos) << log.Errors()[0];
}

}  // namespace
