/*
 * Checks that the simulated services write the calls made on them to journal files, one JSON
 * object per line, and that a journal keeps its disk use bounded. The service tests open both
 * journals with one OpenJournals call, move the clock with Advance and read the files back while
 * the services are still alive, so a line has to reach its file without waiting for the journal to
 * close. The rotation and encoding tests use the journal class directly.
 */
#include "engine/sdk/EventJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/Services.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine::sdk;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A file that cannot be opened gives no lines, so a missing journal shows up as a wrong count in
// the test.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Json::parse throws on a malformed line, so reading through here also proves that each line is
// complete JSON by itself.
std::vector<Json> Records(const fs::path& file) {
    std::vector<Json> records;
    for (const std::string& line : Lines(file)) records.push_back(Json::parse(line));
    return records;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EventJournal, AnalyticsEventsAreLinesTimedByTheServiceClockWithTypedParametersInOrder) {
    zorv::test::TempDir dir;
    SimulatedServices services;
    services.OpenJournals(dir.Path());
    SimulatedAnalytics& analytics = services.analytics();

    analytics.LogEvent("Play_0_3");
    services.Advance(1.25);
    // The quotes and the line break inside the text have to be escaped: a raw line break would
    // split this record over two lines and break the count of 2 below.
    analytics.LogEvent("ad_impression", {{"value", 0.0125},
                                         {"currency", std::string("USD")},
                                         {"ad_platform", std::string("a \"quoted\" text\n")},
                                         {"AdsSuccess", std::int64_t{13}}});

    const std::vector<std::string> lines = Lines(dir.Path() / SimulatedServices::kAnalyticsJournal);
    ASSERT_EQ(lines.size(), 2u);
    // Compared as raw text, which pins the key order, the time written as 0.0 and an empty object
    // when there are no parameters.
    EXPECT_EQ(lines[0], R"({"t":0.0,"name":"Play_0_3","params":{}})");
    const Json second = Json::parse(lines[1]);
    EXPECT_EQ(second["t"], 1.25);
    EXPECT_EQ(second["name"], "ad_impression");
    std::vector<std::string> order;
    // ordered_json walks the keys in the order of the text. The plain nlohmann::json sorts them
    // and would hide a reordering.
    for (const auto& [key, value] : second["params"].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"value", "currency", "ad_platform", "AdsSuccess"}));
    EXPECT_TRUE(second["params"]["value"].is_number_float());
    EXPECT_EQ(second["params"]["value"], 0.0125);
    EXPECT_EQ(second["params"]["ad_platform"], "a \"quoted\" text\n");
    // The number kind needs its own check, because the value comparison would accept 13.0 for 13
    // too.
    EXPECT_TRUE(second["params"]["AdsSuccess"].is_number_integer());
    EXPECT_EQ(second["params"]["AdsSuccess"], 13);

    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"Play_0_3", "ad_impression"})) << "kept in memory too";
}

TEST(EventJournal, EveryAttributionCallIsALineAndTheDeveloperKeyIsNotWritten) {
    zorv::test::TempDir dir;
    SimulatedServices services;
    services.OpenJournals(dir.Path());
    SimulatedAttribution& attribution = services.attribution();

    attribution.LogEvent("af_inters_ad_eligible", {{"af_currency", "USD"}});  // held until the start
    attribution.StartAdRevenue();
    attribution.Init("secret-dev-key-4711", "");
    attribution.Start();
    services.Advance(0.5);
    attribution.LogAdRevenue({"Simulated", "USD", 0.002, {{"placement", "win"}}});

    const std::vector<Json> records = Records(dir.Path() / SimulatedServices::kAttributionJournal);
    std::vector<std::string> names;
    for (const Json& r : records) names.push_back(r["name"]);
    // The event logged before Start comes first: the journal follows the order of the calls, not
    // the moment the service lets a held event go.
    EXPECT_EQ(names,
              (std::vector<std::string>{"af_inters_ad_eligible", "ad_revenue_start", "init", "start", "ad_revenue"}));
    EXPECT_EQ(records[0]["params"], Json({{"af_currency", "USD"}}));
    EXPECT_EQ(records[2]["params"], Json({{"hasDevKey", true}, {"appId", ""}}));
    EXPECT_EQ(records[4]["t"], 0.5);
    EXPECT_EQ(records[4]["params"],
              Json({{"network", "Simulated"}, {"currency", "USD"}, {"revenue", 0.002}, {"placement", "win"}}));
    // The raw text is searched, so the key would be found in whichever record or field it had
    // slipped into.
    EXPECT_EQ(Text(dir.Path() / SimulatedServices::kAttributionJournal).find("secret-dev-key"), std::string::npos);
    EXPECT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(attribution.Revenues().size(), 1u);
}

TEST(EventJournal, AJournalThatCannotOpenSaysSoOnceAndTheServiceKeepsItsEventsInMemory) {
    zorv::test::TempDir dir;
    // A regular file stands where the journal folder is expected, so no journal can be created
    // below it.
    std::ofstream(dir.Path() / "file") << "not a folder";
    // Capturing starts before the services exist, so a message logged while the journals open is
    // counted as well.
    engine::LogCapture log;
    SimulatedServices services;
    services.OpenJournals(dir.Path() / "file");

    EXPECT_FALSE(services.analytics().Journal().IsOpen());
    services.analytics().LogEvent("i_inter");
    services.analytics().LogEvent("i_reward");
    services.attribution().Start();
    EXPECT_EQ(services.analytics().EventNames(), (std::vector<std::string>{"i_inter", "i_reward"}));
    EXPECT_EQ(log.Errors().size(), 2u) << "one line for each journal, none for each event";
    EXPECT_TRUE(log.Contains(SimulatedServices::kAnalyticsJournal));
}

// Follows eight records with room for three in a file. Records 0 to 2 fill the first file, and 3
// moves it to .1 and starts a new one. After reopening, 4 and 5 join 3, then 6 causes the second
// move, which replaces 0 to 2, and 7 follows it. That leaves 3, 4, 5 in the older file and 6, 7 in
// the current one.
TEST(EventJournal, AFileReachingItsCapMovesToDotOneAndANewFileStarts) {
    zorv::test::TempDir dir;
    const fs::path file = dir.Path() / "events.jsonl";
    fs::path older = file;
    older += ".1";
    // The cap is measured from a line the journal itself formats. The indices stay at one digit, 0
    // to 7, which keeps all lines equally long; a two-digit index would upset the count of three.
    const std::string line = EventJournal::Line(0.0, "e", Json{{"i", 0}}) + "\n";
    const std::uintmax_t cap = line.size() * 3;  // three lines to a file

    {
        EventJournal journal(file, cap);
        for (int i = 0; i < 3; ++i) journal.Append(0.0, "e", Json{{"i", i}});
        EXPECT_EQ(fs::file_size(file), cap) << "a line that just reaches the cap still goes in";
        EXPECT_FALSE(fs::exists(older));
        journal.Append(0.0, "e", Json{{"i", 3}});
        EXPECT_EQ(Lines(file).size(), 1u);
        EXPECT_EQ(Lines(older).size(), 3u);
    }
    // a later run appends to the file, counting what it already holds
    EventJournal journal(file, cap);
    for (int i = 4; i < 8; ++i) journal.Append(0.0, "e", Json{{"i", i}});
    std::vector<int> kept;
    // The older file is read first, so the indices come out in the order they were written.
    for (const fs::path& f : {older, file})
        for (const Json& r : Records(f)) kept.push_back(r["params"]["i"]);
    EXPECT_EQ(kept, (std::vector<int>{3, 4, 5, 6, 7})) << "the oldest file went at the second move";
    EXPECT_LE(fs::file_size(file), cap);
    EXPECT_LE(fs::file_size(older), cap);
}

TEST(EventJournal, TextThatIsNotUtf8IsWrittenReplacedNotRefused) {
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the end of the text
    // cuts off. By default nlohmann::json throws when it writes such text.
    const std::string line = EventJournal::Line(2.0, "bad\xff", Json{{"v", std::string("x\xc3")}});
    const Json parsed = Json::parse(line);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_EQ(parsed["name"], "bad\xef\xbf\xbd");
    EXPECT_EQ(parsed["t"], 2.0);
}

}  // namespace
