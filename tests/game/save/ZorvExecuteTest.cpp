/*
 * Checks how a text of names becomes a list and how bots draw their names from it. One group of
 * tests calls the static functions of ZorvExecute with texts, lists and random streams made on the
 * spot. The other adds it to game objects under an engine, where the static flag IsInit separates
 * the instances: the first one reads the names and outlives scene loads, a later one stays empty.
 * Since the flag outlives a test, the fixture clears it before and after.
 */
#include "game/save/ZorvExecute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

using ZorvGame::ZorvExecute;
using Names = std::vector<std::string>;

// Ignores order but still counts repeats, so {"Ann", "Ann", "Bo"} does not equal {"Ann", "Bo"} as
// it would in a set.
std::multiset<std::string> AsBag(const Names& names) {
    return {names.begin(), names.end()};
}

TEST(ZorvExecuteTextTest, SplitsAtLineEndsDroppingCarriageReturnsWithoutTrimming) {
    struct Case {
        const char* name;
        std::string text;
        Names expected;
    };
    // The list has one name more than the text has line feeds: "Ann\r\nBo\r\n" has two, so three
    // names come out and the last is empty.
    const Case cases[] = {
        {"two CR LF lines leave a last empty name", "Ann\r\nBo\r\n", {"Ann", "Bo", ""}},
        {"LF lines", "Ann\nBo", {"Ann", "Bo"}},
        {"an empty line is an empty name", "Ann\n\nBo", {"Ann", "", "Bo"}},
        {"spaces are kept", " Ann \n\tBo", {" Ann ", "\tBo"}},
        {"a lone CR is dropped inside a name", "A\rnn\n", {"Ann", ""}},
        {"empty text is one empty name", "", {""}},
        {"only line ends", "\r\n\n", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZorvExecute::TextAssetToList(c.text), c.expected);
    }
}

TEST(ZorvExecuteDrawTest, DrawsWithoutRepeatingEntriesInRandomOrder) {
    const Names five = {"Ann", "Bo", "Cy", "Di", "Ed"};
    engine::RandomStream random(3);
    const Names all = ZorvExecute::GetRivalNames(random, five, 12);
    EXPECT_EQ(AsBag(all), AsBag(five)) << "fewer than asked when the list is shorter";

    const Names three = ZorvExecute::GetRivalNames(random, five, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);

    EXPECT_TRUE(ZorvExecute::GetRivalNames(random, five, 0).empty());
    // A negative count must act like zero; turned into an unsigned size it would ask for a huge
    // number of names.
    EXPECT_TRUE(ZorvExecute::GetRivalNames(random, five, -4).empty());
    EXPECT_TRUE(ZorvExecute::GetRivalNames(random, {}, 12).empty());

    // a name listed twice may be drawn twice
    EXPECT_EQ(AsBag(ZorvExecute::GetRivalNames(random, {"Ann", "Ann", "Bo"}, 3)), AsBag({"Ann", "Ann", "Bo"}));
}

TEST(ZorvExecuteDrawTest, OrdersDifferBetweenDrawsAndReplayUnderOneSeed) {
    const Names five = {"Ann", "Bo", "Cy", "Di", "Ed"};
    engine::RandomStream random(11);
    std::set<Names> orders;
    std::set<std::string> leaders;
    // Five names have 120 orders. With an even draw, a given name misses the front in all 60
    // rounds with a chance of 0.8^60, about one in 650,000, and the fixed seed makes the outcome
    // repeatable.
    for (int i = 0; i < 60; ++i) {
        const Names drawn = ZorvExecute::GetRivalNames(random, five, 12);
        orders.insert(drawn);
        leaders.insert(drawn.front());
    }
    EXPECT_GT(orders.size(), 10u);
    EXPECT_EQ(leaders.size(), 5u) << "every name can come first";

    // Two streams are needed because drawing advances a stream, so a second draw from the same one
    // would not replay the first.
    engine::RandomStream once(99), again(99);
    const Names a = ZorvExecute::GetRivalNames(once, five, 5);
    EXPECT_EQ(ZorvExecute::GetRivalNames(again, five, 5), a);
}

class ZorvExecuteComponentTest : public ::testing::Test {
protected:
    // A flag left set by an earlier test would make the next first instance count as a later one
    // and keep an empty list.
    void SetUp() override { ZorvExecute::IsInit = false; }
    void TearDown() override { ZorvExecute::IsInit = false; }
    zorv::test::ContentRoot content;
    engine::Engine engine;
    engine::RandomStream random{5};
};

TEST_F(ZorvExecuteComponentTest, ShippedNamesGiveEveryBotANameOfItsOwn) {
    const Names names = ZorvExecute::LoadNameList();
    ASSERT_GE(names.size(), 60u);
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty()) << "an empty line would leave a bot without a name";
        EXPECT_EQ(name.find('\r'), std::string::npos);
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
    }
    // Drawing never repeats an entry, so bots get different names only if the list itself holds no
    // name twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names repeat";

    EXPECT_EQ(ZorvExecute::GetRivalNames(random, names, 12).size(), 12u);
}

TEST_F(ZorvExecuteComponentTest, TheFirstInstanceReadsTheNamesAndSurvivesSceneLoads) {
    engine.RegisterScene("Game", [] {});
    ZorvExecute& first = ZorvExecute::Instance();
    EXPECT_TRUE(ZorvExecute::IsInit);
    EXPECT_TRUE(first.gameObject().SurvivesSceneLoad());
    EXPECT_EQ(first.NameList, ZorvExecute::LoadNameList());

    // The reference taken before the load is used again below, which is valid only because the
    // object survives it.
    engine.LoadScene("Game");
    engine.Tick(0.016f);
    ZorvExecute& again = ZorvExecute::Instance();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(first.GetRivalNames(random, 12).size(), 12u);
}

TEST_F(ZorvExecuteComponentTest, ALaterInstanceKeepsAnEmptyList) {
    ZorvExecute& first = engine::GameObject::Create("loader").AddComponent<ZorvExecute>();
    ZorvExecute& later = engine::GameObject::Create("later").AddComponent<ZorvExecute>();
    EXPECT_FALSE(first.NameList.empty());
    EXPECT_TRUE(later.NameList.empty());
    EXPECT_FALSE(later.gameObject().SurvivesSceneLoad());
    EXPECT_TRUE(later.GetRivalNames(random, 12).empty());
}

TEST_F(ZorvExecuteComponentTest, MissingNamesLeaveTheListEmptyWithAnErrorLine) {
    zorv::test::TempDir empty;
    // Replaces the content root for the rest of the test, so the shipped names can no longer be
    // found.
    engine::Resources::SetContentRoot(empty.Path());
    engine::LogCapture log;
    EXPECT_TRUE(ZorvExecute::LoadNameList().empty());
    EXPECT_TRUE(log.Contains("names"));
    EXPECT_EQ(log.Errors().size(), 1u);

    // a names text with CR LF line ends is read like any other
    std::ofstream(empty.Path() / "names.txt", std::ios::binary) << "Ann\r\nBo\r\n";
    // The temporary stream closes at the end of its statement, so the file is complete before this
    // read. The earlier failed load must not be remembered either.
    EXPECT_EQ(ZorvExecute::LoadNameList(), (Names{"Ann", "Bo", ""}));
}

}  // namespace
