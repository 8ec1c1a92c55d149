/*
 * Checks turning a struct into JSON text and back, and loading text and JSON from content files.
 * Sample supplies the two conversion functions that the library finds by argument type, so
 * failures in from_json surface through JsonUtils as exceptions, or as an empty optional from the
 * Try form.
 */
#include "game/foundation/JsonUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

using Pellan::JsonUtils;

struct Sample {
    std::string name;
    int gold = 0;
    std::vector<int> levels;
};

// The keys are not in alphabetical order, so the export test would notice a Json type that sorts
// them.
void to_json(JsonUtils::Json& j, const Sample& s) {
    j = JsonUtils::Json{{"name", s.name}, {"gold", s.gold}, {"levels", s.levels}};
}
// at throws on a missing key and get_to on a wrong type, so a partial object is rejected instead
// of leaving defaults in Sample.
void from_json(const JsonUtils::Json& j, Sample& s) {
    j.at("name").get_to(s.name);
    j.at("gold").get_to(s.gold);
    j.at("levels").get_to(s.levels);
}

TEST(JsonUtilsTest, ExportsCompactTextInDeclaredOrderAndReadsItBack) {
    const Sample s{"Zed", 400, {1, 2}};
    const std::string text = JsonUtils::ExportDataString(s);
    EXPECT_EQ(text, R"({"name":"Zed","gold":400,"levels":[1,2]})");
    const Sample back = JsonUtils::ParserDataFromJsonString<Sample>(text);
    EXPECT_EQ(back.name, "Zed");
    EXPECT_EQ(back.gold, 400);
    EXPECT_EQ(back.levels, (std::vector<int>{1, 2}));
}

TEST(JsonUtilsTest, InvalidUtf8IsReplacedInsteadOfFailingTheWrite) {
    const Sample s{"bad\xFF", 1, {}};
    // FF cannot occur in UTF-8 and comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(JsonUtils::ExportDataString(s), "{\"name\":\"bad\xEF\xBF\xBD\",\"gold\":1,\"levels\":[]}");
}

TEST(JsonUtilsTest, BadTextThrowsOrGivesNothing) {
    // The first three are not JSON; the fourth lacks gold and levels, and the fifth has a number
    // for name, so those two fail in from_json.
    for (const char* text : {"", "{", "not json", R"({"name":"x"})", R"({"name":1,"gold":1,"levels":[]})"}) {
        EXPECT_THROW(JsonUtils::ParserDataFromJsonString<Sample>(text), nlohmann::json::exception) << text;
        EXPECT_FALSE(JsonUtils::TryParserDataFromJsonString<Sample>(text).has_value()) << text;
    }
    EXPECT_TRUE(JsonUtils::TryParserDataFromJsonString<Sample>(R"({"name":"x","gold":1,"levels":[]})").has_value());
}

TEST(JsonUtilsTest, ReadsTextResources) {
    zorv::test::TempDir temp;
    std::ofstream(temp.Path() / "names.txt") << "Ann\nBo\n";
    std::ofstream(temp.Path() / "sample.json") << R"({"name":"Res","gold":5,"levels":[3]})";
    std::ofstream(temp.Path() / "broken.json") << "{";
    const zorv::test::ContentRoot root(temp.Path());

    EXPECT_EQ(JsonUtils::ParserContentDataToText("names"), "Ann\nBo\n");
    const auto sample = JsonUtils::ParserDataFromTxtFile<Sample>("sample");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->name, "Res");
    // A file that exists but does not parse throws, while a missing one below gives an empty
    // optional and a logged error.
    EXPECT_THROW(JsonUtils::ParserDataFromTxtFile<Sample>("broken"), nlohmann::json::exception);

    engine::LogCapture log;
    EXPECT_FALSE(JsonUtils::ParserContentDataToText("missing").has_value());
    EXPECT_FALSE(JsonUtils::ParserDataFromTxtFile<Sample>("missing").has_value());
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
