// Stored records as a hostile user or a damaged disk leaves them: start-up must finish, and
// whatever the store held must still be there to recover.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvConfigText.h"
#include "game/save/ZorvSave.h"

namespace {

using engine::Prefs;

class HostileRecordTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory()); }
    void TearDown() override { engine::SettingsStore::Install(nullptr); }

    // Stores `text` as the record and runs start-up on it.
    static void StartWith(const std::string& text) {
        Prefs::SetString("zorvConfig", text);
        ZorvSave::Init();
    }
    static std::string Stored() { return Prefs::GetString("zorvConfig"); }
    static std::string FreshRecord() {
        Prefs::DeleteAll();
        ZorvSave::Init();
        std::string fresh = Stored();
        Prefs::DeleteAll();
        return fresh;
    }
};

// An unknown member "X" nested `depth` deep, then members the record does know.
std::string DeepMember(int depth, bool objects) {
    std::string text = "{\"X\":";
    for (int i = 0; i < depth; ++i) text += objects ? "{\"k\":" : "[";
    text += "0";
    for (int i = 0; i < depth; ++i) text += objects ? ",\"after\":1}" : "]";
    return text + R"(,"GameData":{"Gold":5},"IsFirst":true,"IsSecond":true})";
}

TEST_F(HostileRecordTest, ARecordNestedTooDeepIsKeptAsideAndStartUpGrantsAFreshRecord) {
    const std::string fresh = FreshRecord();
    // The root object is one level, so a member may nest MaxDepth - 1 deep.
    const int limit = ZorvConfigText::MaxDepth - 1;
    struct Case {
        int depth;
        bool objects;
        bool readable;
    };
    for (const Case& c : {Case{limit, false, true}, Case{limit, true, true}, Case{limit + 1, false, false},
                          Case{limit + 1, true, false}, Case{100000, false, false}, Case{20000, true, false}}) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.objects ? " objects" : " arrays"));
        Prefs::DeleteAll();
        const std::string text = DeepMember(c.depth, c.objects);
        engine::LogCapture log;
        StartWith(text);
        if (c.readable) {
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
            EXPECT_EQ(ZorvSave::ZorvConfig().GameData->Gold, 5);
            EXPECT_FALSE(Prefs::HasKey("zorvConfig_damaged"));
        } else {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("nested more than"), std::string::npos) << log.Errors()[0];
            EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), text);
            EXPECT_EQ(Stored(), fresh);
        }
    }
}

TEST_F(HostileRecordTest, EveryDamagedRecordIsKeptAndNoneIsOverwritten) {
    const std::vector<std::string> texts = {"first {", "second [", "third \"", "second ["};
    for (const std::string& text : texts) StartWith(text);
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), "first {");
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged_2"), "second [");
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged_3"), "third \"");
    // the same text again is kept once
    EXPECT_FALSE(Prefs::HasKey("zorvConfig_damaged_4"));
}

TEST_F(HostileRecordTest, WhenEveryCopyIsTakenTheLogSaysNoCopyWasKept) {
    for (int n = 1; n <= 32; ++n) StartWith("damaged " + std::to_string(n));
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged_32"), "damaged 32");
    engine::LogCapture log;
    StartWith("damaged 33");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could NOT keep a copy"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), "damaged 1");
    EXPECT_FALSE(Prefs::HasKey("zorvConfig_damaged_33"));
}

// Members that cannot be held as stored are reset or cut; the original text is kept before the
// first save writes the changed record over it.
TEST_F(HostileRecordTest, AValueThatCannotBeKeptAsStoredKeepsTheOriginalTextAside) {
    const std::string longName(300, 'n');
    std::string longList = "[";
    for (std::size_t i = 0; i <= ZorvConfigText::MaxListEntries; ++i)
        longList += (i ? ",{\"Id\":" : "{\"Id\":") + std::to_string(i) + "}";
    longList += "]";
    // "é" is two bytes: after one "a", a cut at byte 256 would split one
    const std::string accented = [] {
        std::string s = "a";
        for (int i = 0; i < 200; ++i) s += "\xc3\xa9";
        return s;
    }();
    struct Case {
        std::string gameData;
        std::string member;  // named in the log line
    };
    const std::vector<Case> cases = {
        {R"({"Gold":9223372036854775808})", "GameData.Gold"},
        {R"({"Gold":2147483648})", "GameData.Gold"},
        {R"({"Gold":-2147483649})", "GameData.Gold"},
        {R"({"Gold":1.5})", "GameData.Gold"},
        {R"({"PlayerName":")" + longName + "\"}", "GameData.PlayerName"},
        {R"({"PlayerName":")" + accented + "\"}", "GameData.PlayerName"},
        {R"({"MapOwners":)" + longList + "}", "GameData.MapOwners"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameData.substr(0, 60));
        Prefs::DeleteAll();
        const std::string text = R"({"GameData":)" + c.gameData + R"(,"IsFirst":true,"IsSecond":true})";
        engine::LogCapture log;
        StartWith(text);
        ASSERT_EQ(log.Errors().size(), 2u);
        EXPECT_NE(log.Errors()[0].find("member " + c.member + " "), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), text);

        const GameData& data = *ZorvSave::ZorvConfig().GameData;
        EXPECT_EQ(data.Gold, 0);
        EXPECT_LE(data.PlayerName.value_or("").size(), ZorvConfigText::MaxTextBytes);
        EXPECT_LE(data.MapOwners.size(), ZorvConfigText::MaxListEntries);
        // a cut name is still whole characters
        if (c.gameData.find('\xc3') != std::string::npos) EXPECT_EQ(*data.PlayerName, accented.substr(0, 255));
        // what is saved from now on loads back without another change
        ZorvSave::SaveZorvConfig();
        engine::LogCapture again;
        ZorvSave::LoadZorvConfig();
        EXPECT_TRUE(again.Errors().empty()) << again.Errors().front();
    }
}

}  // namespace
