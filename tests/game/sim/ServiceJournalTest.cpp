/*
 * Lets the autopilot win a level through LevelRunner::Run, then reads back the two journals the
 * run leaves in its data folder. Each file is parsed line by line into JSON objects, and events
 * are looked up by name. The checks cover the events expected of a played level, and that both
 * services were told of the same banner impression.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/LevelRunner.h"
#include "tests/support/TempDir.h"

namespace {

// A file that cannot be opened gives an empty list, so the lookups then find nothing. A line that
// is not valid JSON, even a blank one, throws and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Returns the first event of that name, or null. The pointer leads into the given list, so it
// holds only while that list lives unchanged.
const nlohmann::json* Find(const std::vector<nlohmann::json>& lines, const std::string& name) {
    for (const auto& line : lines)
        if (line.at("name") == name) return &line;
    return nullptr;
}

// A level played by the simulator, as the game plays it, leaves what it told the analytics and
// attribution services in the data folder, one JSON object per line.
TEST(ServiceJournal, APlayedLevelLeavesItsAnalyticsAndAttributionEvents) {
    zorv::test::TempDir dir;
    LevelRunOptions options;
    options.Autopilot = true;
    options.DataDir = dir.Path();
    ASSERT_EQ(LevelRunner::Run(options).Outcome, "win");

    const auto analytics = ReadLines(dir.Path() / "analytics.jsonl");
    const nlohmann::json* play = Find(analytics, "Play_0_0");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->at("params").empty());
    EXPECT_TRUE(play->at("t").is_number());

    // the banner's paid impression, twice with the same six parameters
    const nlohmann::json* abi = Find(analytics, "ad_impression_abi");
    const nlohmann::json* impression = Find(analytics, "ad_impression");
    ASSERT_NE(abi, nullptr);
    ASSERT_NE(impression, nullptr);
    EXPECT_EQ(abi->at("params"), impression->at("params"));
    const nlohmann::json& p = abi->at("params");
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p.at("ad_format"), "BANNER");
    EXPECT_EQ(p.at("currency"), "USD");
    EXPECT_TRUE(p.at("value").is_number_float());

    const auto attribution = ReadLines(dir.Path() / "attribution.jsonl");
    for (const char* name : {"start", "af_inters_api_called", "af_rewarded_api_called", "ad_revenue"}) {
        EXPECT_NE(Find(attribution, name), nullptr) << name;
    }
    // Compares the whole object, so one extra parameter would fail it as well.
    EXPECT_EQ(Find(attribution, "af_inters_api_called")->at("params"), (nlohmann::json{{"af_currency", "USD"}}));
    const nlohmann::json& revenue = Find(attribution, "ad_revenue")->at("params");
    EXPECT_EQ(revenue.at("ad_unit_name"), abi->at("params").at("ad_unit_name"));
    // The attribution side carries the value as text, while the analytics event above has it as a
    // floating-point number.
    EXPECT_EQ(revenue.at("value"), "0.002");
}

}  // namespace
