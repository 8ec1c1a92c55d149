/*
 * Checks how ZorvSave keeps one ZorvConfig record in memory and mirrors it as JSON text under the
 * "zorvConfig" key of the preferences. Loading parses that text, tolerates members it cannot use
 * and fills in absent sub-records; Init then hands out the starting kit while IsFirst is unset and
 * map 4 while IsSecond is unset, saving as it goes. Smaller flags, such as tutorials and sound
 * switches, live under integer keys of their own. The tests compare stored text, the record in
 * memory and the store's write count, so the store has to be installed before the record is
 * loaded.
 */
#include "game/save/ZorvSave.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "game/save/GameSave.h"
#include "game/save/SoundSwitches.h"

namespace {

using engine::Prefs;

// What the store holds after the first start of a fresh installation, before any screen
// changes the record.
const std::string kFreshRecord =
    R"({"GameData":{"Gold":0,"Diamond":0,"PlayerName":null,"CountryCode":null,"MapOwners":[{"Id":4,"Win":0,"Lose":0}]},)"
    R"("SkinData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("BoxData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("WheelData":{"IsCanSpin":true,"NumberWheel":0,"WheelRewardOwners":[]},)"
    R"("DailyRewardData":{"DayIndex":0,"Owners":[]},"LevelData":{"Owners":[]},"EventData":{"Owners":[]},)"
    R"("SpecialEventData":{"NumberWatchAds":0,"Owners":[]},)"
    R"("ZoneData":{"CurrentZoneId":0,"Owners":[],"UnlockList":[0],"WatchAdsList":[]},)"
    R"("BoosterData":{"NumberMagnet":1,"NumberSpeed":1},"IsRemoveAds":false,"IsFirst":true,"IsSecond":true})";

// Gives each test an empty in-memory store and a record loaded from it, so neither real settings
// nor another test's values leak in.
class ZorvSaveTest : public ::testing::Test {
protected:
    // The record lives outside the store, so installing a new store does not reset it. The load
    // that follows replaces it, and has to come second to read from the new store.
    void SetUp() override {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        ZorvSave::LoadZorvConfig();
    }
    void TearDown() override { engine::SettingsStore::Install(nullptr); }

    static std::uint64_t Writes() { return engine::SettingsStore::Current().WriteCount(); }

    // Subtracts two readings of a running count, so the action must leave the same store
    // installed; a new one with a lower count would make the unsigned difference wrap around.
    template <typename F>
    static std::uint64_t WritesDuring(F&& action) {
        const std::uint64_t before = Writes();
        action();
        return Writes() - before;
    }

    // Reads the store and not the record in memory, so a change that was never saved does not show
    // up here.
    static std::string Stored() { return Prefs::GetString("zorvConfig"); }

    // Loads without calling Init, so a test sees what parsing made of the text before any grant
    // changes it.
    static void Store(const std::string& text) {
        Prefs::SetString("zorvConfig", text);
        ZorvSave::LoadZorvConfig();
    }
};

// A record with every field away from its default, to check that nothing is lost on the way.
ZorvConfig FullRecord() {
    ZorvConfig c;
    // The name mixes quotes, a backslash, a two-byte UTF-8 character and a newline, so both
    // escaping and plain copying are put to use.
    c.GameData =
        GameData{1234, 56, std::string("Ann \"the\" \\ \xc3\xa9 \n"), std::string("VN"), {{4, 3, 2}, {7, 0, 9}}};
    // Ids 0, 13 and 5 are out of order on purpose: a load that sorted the list would change the
    // text it is compared with.
    c.SkinData = SkinData{13, {{0, 0, true}, {13, 1, true}, {5, 0, false}}};
    c.BoxData = BoxData{2, {{0, 0, true}, {2, 2, true}}};
    c.WheelData = WheelData{false, 11, {0, 2}};
    c.DailyRewardData = DailyRewardData{5, {{1, true}, {2, true}, {4, true}}};
    c.LevelData = LevelData{{{4, 17}, {7, 2}}};
    c.EventData = EventData{{{3, 8, 2, false}}};
    c.SpecialEventData = SpecialEventData{6, {{16, 3, true}}};
    c.ZoneData = ZoneData{1, {{0, 39}, {1, 3}}, {0, 1}, {{1, 2}}};
    // The two ends of the int range. The lower one is written as a subtraction because 2147483648
    // does not fit an int, so its negation would not be an int literal.
    c.BoosterData = BoosterData{2147483647, -2147483647 - 1};
    c.IsRemoveAds = true;
    c.IsFirst = true;
    c.IsSecond = true;
    return c;
}

// ---- Stored form ----

TEST_F(ZorvSaveTest, InitOnAnEmptyStoreStoresExactlyTheFreshRecord) {
    Prefs::DeleteAll();
    ZorvSave::Init();
    EXPECT_EQ(Stored(), kFreshRecord);
    // The record in memory must match the stored text too, which shows that Init changed nothing
    // after its last save.
    EXPECT_EQ(ZorvSave::Serialize(ZorvSave::ZorvConfig()), kFreshRecord);
    EXPECT_TRUE(SoundSwitches::IsMusicOn());
    EXPECT_TRUE(SoundSwitches::IsSoundOn());
    // Init turns on music and sound only; vibration has no stored value and therefore reads as
    // off.
    EXPECT_FALSE(SoundSwitches::IsVibrationOn());
}

TEST_F(ZorvSaveTest, ARecordSurvivesSaveAndLoadUnchanged) {
    ZorvSave::ZorvConfig() = FullRecord();
    ZorvSave::SaveZorvConfig();
    const std::string first = Stored();
    // Empties the record in memory, so whatever is found after the load can only have come from
    // the store.
    ZorvSave::ZorvConfig() = {};
    ZorvSave::LoadZorvConfig();
    EXPECT_EQ(ZorvSave::Serialize(ZorvSave::ZorvConfig()), first);
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->PlayerName, "Ann \"the\" \\ \xc3\xa9 \n");
    EXPECT_EQ(ZorvSave::ZorvConfig().BoosterData->NumberSpeed, -2147483647 - 1);
}

TEST_F(ZorvSaveTest, MissingSubRecordsAreWrittenAsNullAndUnsetStringsAsNull) {
    ZorvConfig c;
    // Only this sub-record exists; the others stay unset. Serialize writes them as null and does
    // not fill them in, which is left to InitData.
    c.GameData.emplace();
    EXPECT_EQ(ZorvSave::Serialize(c),
              R"({"GameData":{"Gold":0,"Diamond":0,"PlayerName":null,"CountryCode":null,"MapOwners":[]},)"
              R"("SkinData":null,"BoxData":null,"WheelData":null,"DailyRewardData":null,"LevelData":null,)"
              R"("EventData":null,"SpecialEventData":null,"ZoneData":null,"BoosterData":null,)"
              R"("IsRemoveAds":false,"IsFirst":false,"IsSecond":false})");
}

TEST_F(ZorvSaveTest, ANameThatIsNotValidUtf8IsSavedWithAReplacementCharacter) {
    ZorvSave::ZorvConfig().GameData->PlayerName = std::string("Bo\xff");
    ZorvSave::SaveZorvConfig();
    // The byte ff cannot occur in UTF-8. It is stored as ef bf bd, the encoding of U+FFFD, so the
    // text remains valid JSON and the rest of the name is kept.
    EXPECT_NE(Stored().find("\"PlayerName\":\"Bo\xef\xbf\xbd\""), std::string::npos) << Stored();
}

// The record is written without a JSON tree; what it writes must be exactly what the JSON
// library writes for the same document, whatever the strings and numbers hold.
std::string LibraryForm(const std::string& text) {
    // The ordered variant keeps members as they stand in the text, where the plain one would sort
    // them by key. With exceptions off, bad input gives a discarded value, and the marker returned
    // for it can never equal a record, which starts with a brace.
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return "<not JSON>";
    return parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST_F(ZorvSaveTest, TheWrittenTextIsWhatTheJsonLibraryWritesForAnyString) {
    // Covers escapes, control characters, UTF-8 characters of two, three and four bytes, and three
    // kinds of invalid bytes: a stray one, a cut sequence and an overlong form. The name with a
    // null byte needs its length of 6 given, or it would end after "nul".
    const std::vector<std::string> names = {
        "plain",
        "",
        "quote\" and back\\slash",
        "tab\tnew\nline\rcr",
        std::string("nul\0in", 6),
        "\x01\x1f\x7f",
        "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80",
        "bad\xff",
        "cut\xc3",
        "overlong\xc0\xaf",
        "/slash/",
    };
    for (const std::string& name : names) {
        ZorvConfig c = FullRecord();
        c.GameData->PlayerName = name;
        c.GameData->CountryCode = name;
        const std::string text = ZorvSave::Serialize(c);
        EXPECT_EQ(text, LibraryForm(text)) << name;
        // The comparison above starts from the written text itself, so it would accept a wrong but
        // well-formed name. Encoding the original name separately ties the text to the input.
        const std::string escaped =
            nlohmann::ordered_json(name).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        EXPECT_NE(text.find("\"PlayerName\":" + escaped + ","), std::string::npos) << text;
    }
}

TEST_F(ZorvSaveTest, RandomRecordsAreWrittenAsTheLibraryWritesThemAndReadBackUnchanged) {
    // A fixed seed for the shared generator makes a failing round come up again on the next run.
    engine::Random::InitState(99);
    // Mixes small values with wide-ranging ones and both ends of the int range, where a
    // hand-written number formatter is most likely to slip.
    auto number = [] {
        switch (engine::Random::Range(0, 4)) {
            case 0:
                return engine::Random::Range(-3, 50);
            case 1:
                return static_cast<int>(engine::Random::NextUInt());
            case 2:
                return 2147483647;
            default:
                return -2147483647 - 1;
        }
    };
    auto count = [] { return engine::Random::Range(0, 6); };
    // The remainders of the round number vary which parts are present: SkinData is absent when it
    // divides by 3 and BoosterData when it divides by 5, so round 15 lacks both. BoxData,
    // LevelData and SpecialEventData are not set in any round, so null is always among the written
    // values.
    for (int round = 0; round < 200; ++round) {
        ZorvConfig c;
        c.GameData = GameData{number(), number(), std::nullopt, std::string("GB"), {}};
        if (round % 2 == 0) c.GameData->PlayerName = "P" + std::to_string(number());
        for (int i = count(); i > 0; --i) c.GameData->MapOwners.push_back({number(), number(), number()});
        if (round % 3 != 0) {
            c.SkinData = SkinData{number(), {}};
            for (int i = count(); i > 0; --i) c.SkinData->Owners.push_back({number(), number(), i % 2 == 0});
        }
        c.WheelData = WheelData{round % 2 == 1, number(), {}};
        for (int i = count(); i > 0; --i) c.WheelData->WheelRewardOwners.push_back(number());
        c.DailyRewardData = DailyRewardData{number(), {{number(), true}}};
        c.EventData = EventData{{{number(), number(), number(), round % 4 == 0}}};
        c.ZoneData = ZoneData{number(), {{number(), number()}}, {number()}, {{number(), number()}}};
        if (round % 5 != 0) c.BoosterData = BoosterData{number(), number()};
        c.IsRemoveAds = round % 7 == 0;
        c.IsFirst = round % 2 == 0;

        const std::string text = ZorvSave::Serialize(c);
        ASSERT_EQ(text, LibraryForm(text)) << text;
        // Written straight to the preferences, not through SaveZorvConfig, so the load gets
        // exactly the text checked above.
        Prefs::SetString("zorvConfig", text);
        ZorvSave::LoadZorvConfig();
        ZorvConfig expected = c;
        // InitData works only on the shared record, so the expected copy is swapped in, completed
        // and swapped back out. Afterwards the shared record is the loaded one again and can be
        // compared. Init would not do here, as it could add grants.
        std::swap(ZorvSave::ZorvConfig(), expected);
        ZorvSave::InitData();  // a loaded record has its missing parts filled in
        std::swap(ZorvSave::ZorvConfig(), expected);
        ASSERT_EQ(ZorvSave::Serialize(ZorvSave::ZorvConfig()), ZorvSave::Serialize(expected)) << text;
    }
}

// ---- Reading older and foreign records ----

TEST_F(ZorvSaveTest, AnOlderRecordGetsItsMissingSubRecordsEmptyAndNoStartingKit) {
    const std::string old = R"({"GameData":{"Gold":700,"Diamond":3,"MapOwners":[{"Id":4,"Win":1,"Lose":0}]},)"
                            R"("SkinData":{"EquipId":2},"IsFirst":true,"IsSecond":true})";
    Prefs::SetString("zorvConfig", old);
    // Both start flags are set, so no grant runs. The missing sub-records are filled in memory
    // only, which costs no write.
    EXPECT_EQ(WritesDuring([] { ZorvSave::Init(); }), 0u);
    const ZorvConfig& c = ZorvSave::ZorvConfig();
    // Stops the test here if a sub-record is absent, because the checks below dereference these
    // optionals.
    ASSERT_TRUE(c.ZoneData && c.BoxData && c.WheelData && c.DailyRewardData && c.LevelData && c.EventData &&
                c.SpecialEventData && c.BoosterData);
    EXPECT_EQ(c.ZoneData->CurrentZoneId, 0);
    // A fresh start would have zone 0 unlocked and one of each booster. Empty and zero show that
    // filling a gap is not the same as granting the kit.
    EXPECT_TRUE(c.ZoneData->UnlockList.empty());
    EXPECT_EQ(c.BoosterData->NumberMagnet, 0);
    EXPECT_EQ(c.GameData->Gold, 700);
    // A present sub-record with a missing list reads as an empty list.
    EXPECT_EQ(c.SkinData->EquipId, 2);
    EXPECT_TRUE(c.SkinData->Owners.empty());
    // The old text stays as it was, byte for byte, until something saves the record.
    EXPECT_EQ(Stored(), old);
}

TEST_F(ZorvSaveTest, AbsentMembersKeepTheirDefaultsAndNullListsReadAsEmpty) {
    engine::LogCapture log;
    Store(R"({"GameData":{"Diamond":3,"MapOwners":null,"PlayerName":null},"WheelData":{"WheelRewardOwners":null},)"
          R"("ZoneData":{"Owners":[{"LevelId":5}]},"BoosterData":null})");
    const ZorvConfig& c = ZorvSave::ZorvConfig();
    EXPECT_EQ(c.GameData->Gold, 0);
    EXPECT_EQ(c.GameData->Diamond, 3);
    EXPECT_FALSE(c.GameData->PlayerName.has_value());
    EXPECT_FALSE(c.GameData->CountryCode.has_value());
    EXPECT_TRUE(c.GameData->MapOwners.empty());
    EXPECT_TRUE(c.WheelData->WheelRewardOwners.empty());
    ASSERT_EQ(c.ZoneData->Owners.size(), 1u);
    // The entry names only LevelId, so ZoneId takes its default while the entry itself is kept.
    EXPECT_EQ(c.ZoneData->Owners[0].ZoneId, 0);
    EXPECT_EQ(c.ZoneData->Owners[0].LevelId, 5);
    // A null sub-record is filled in by the load just like an absent one.
    ASSERT_TRUE(c.BoosterData.has_value());
    EXPECT_FALSE(c.IsFirst);
    // Null counts as absent, not as a wrong type, so nothing is reported.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ZorvSaveTest, UnknownMembersAreSkippedAndNotWrittenBack) {
    engine::LogCapture log;
    // The unknown members hold nested lists and objects and stand before known ones, so skipping
    // must end at the right place for MapOwners and IsFirst to be read.
    Store(R"({"Version":3,"GameData":{"Gold":5,"Future":{"a":[1,{"b":null}]},"MapOwners":[{"Id":4,"Stars":3}]},)"
          R"("IsFirst":true,"IsSecond":true,"Tail":"x"})");
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->Gold, 5);
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->MapOwners.size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    ZorvSave::SaveZorvConfig();
    // Saving writes known members only, so data under other names is lost with the first save
    // after a load.
    for (const char* gone : {"Version", "Future", "Stars", "Tail"}) EXPECT_EQ(Stored().find(gone), std::string::npos);
}

TEST_F(ZorvSaveTest, MembersOfTheWrongTypeKeepTheirDefaultsAndAreReportedByPath) {
    engine::LogCapture log;
    Store(R"({"GameData":{"Gold":"lots","Diamond":7,"PlayerName":12,)"
          R"("MapOwners":[{"Id":"x","Win":2},5,{"Id":6}]},)"
          R"("WheelData":{"IsCanSpin":1,"NumberWheel":4294967296,"WheelRewardOwners":[0,"1",2.5,2]},)"
          R"("LevelData":{"Owners":{"MapId":1}},"BoosterData":3,"ZoneData":{"CurrentZoneId":1.5},)"
          R"("IsFirst":true,"IsSecond":"yes"})");
    const ZorvConfig& c = ZorvSave::ZorvConfig();
    EXPECT_EQ(c.GameData->Gold, 0);
    EXPECT_EQ(c.GameData->Diamond, 7);
    EXPECT_FALSE(c.GameData->PlayerName.has_value());
    ASSERT_EQ(c.GameData->MapOwners.size(), 2u);  // the entry that is not an object is left out
    // A bad member costs only itself: the entry stays, with Id at its default and Win read as 2.
    EXPECT_EQ(c.GameData->MapOwners[0].Id, 0);
    EXPECT_EQ(c.GameData->MapOwners[0].Win, 2);
    EXPECT_EQ(c.GameData->MapOwners[1].Id, 6);
    // The number 1 is not taken for true; only a JSON boolean is accepted.
    EXPECT_FALSE(c.WheelData->IsCanSpin);
    // 4294967296 is 2^32, and cutting it to 32 bits would give 0 as well. The value alone
    // therefore proves little; the path reported for it below shows that it was rejected.
    EXPECT_EQ(c.WheelData->NumberWheel, 0);
    // Items of the wrong type are dropped from a list of numbers and not replaced by 0, so "1" and
    // 2.5 vanish and 0 and 2 move together.
    EXPECT_EQ(c.WheelData->WheelRewardOwners, (std::vector<int>{0, 2}));
    EXPECT_TRUE(c.LevelData->Owners.empty());
    EXPECT_EQ(c.BoosterData->NumberMagnet, 0);
    EXPECT_EQ(c.ZoneData->CurrentZoneId, 0);
    EXPECT_TRUE(c.IsFirst);
    EXPECT_FALSE(c.IsSecond);

    // Errors come in the record's own member order, not that of the text: BoosterData stands
    // before ZoneData in the input but is reported after it. Indexes count positions in the input,
    // so the bare 5 is MapOwners[1] although the entry after it ends up at index 1.
    const std::vector<std::string> paths = {
        "GameData.Gold",
        "GameData.PlayerName",
        "GameData.MapOwners[0].Id",
        "GameData.MapOwners[1]",
        "WheelData.IsCanSpin",
        "WheelData.NumberWheel",
        "WheelData.WheelRewardOwners[1]",
        "WheelData.WheelRewardOwners[2]",
        "LevelData.Owners",
        "ZoneData.CurrentZoneId",
        "BoosterData",
        "IsSecond",
    };
    const auto errors = log.Errors();
    // Twelve rejected members plus one line about the copy kept aside. The assertion also protects
    // the indexing below.
    ASSERT_EQ(errors.size(), paths.size() + 1);
    // The space after the path stops a shorter path from matching a longer one, such as
    // BoosterData against a member inside it.
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_NE(errors[i].find("member " + paths[i] + " "), std::string::npos) << errors[i];
    // the original text is kept before a save can write the defaults over it
    EXPECT_NE(errors.back().find("kept it under \"zorvConfig_damaged\""), std::string::npos) << errors.back();
    // Equal texts show that loading made the copy without touching the original key.
    EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), Prefs::GetString("zorvConfig"));
}

TEST_F(ZorvSaveTest, ADamagedRecordIsKeptAsideAndStartUpGrantsAFreshOne) {
    const std::string truncated = kFreshRecord.substr(0, kFreshRecord.size() / 2);
    // Damage means more than broken syntax: text after a complete object is refused, and so are a
    // list, a string, a number and null, which are valid JSON but not a record.
    const std::vector<std::string> damaged = {
        "not json at all", truncated, "{\"GameData\":{}} trailing", "[1,2,3]", "\"a string\"", "42", "null",
        "\xff\xfe{}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Also removes the copy kept in the previous round, so the one found below must come from
        // this text.
        Prefs::DeleteAll();
        Prefs::SetString("zorvConfig", text);
        // Created anew in each round, so the count below covers this text only.
        engine::LogCapture log;
        ZorvSave::Init();
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(Prefs::GetString("zorvConfig_damaged"), text);
        EXPECT_EQ(Stored(), kFreshRecord);
    }
}

// ---- Start-up grants ----

TEST_F(ZorvSaveTest, ARecordWithoutTheSecondGrantGainsMapFourOnceAndNothingElse) {
    const std::string before =
        R"({"GameData":{"Gold":9,"Diamond":0,"PlayerName":"Kim","CountryCode":null,"MapOwners":[{"Id":1,"Win":2,"Lose":3}]},)"
        R"("BoosterData":{"NumberMagnet":0,"NumberSpeed":0},"IsRemoveAds":false,"IsFirst":true})";
    Prefs::SetString("zorvConfig", before);
    EXPECT_EQ(WritesDuring([] { ZorvSave::Init(); }), 2u);  // the map, then the flag
    // Reading the record back from the store shows that the grant was saved and not just made in
    // memory.
    ZorvSave::LoadZorvConfig();
    ZorvConfig& c = ZorvSave::ZorvConfig();
    ASSERT_EQ(c.GameData->MapOwners.size(), 2u);
    EXPECT_EQ(c.GameData->MapOwners[1].Id, 4);
    EXPECT_TRUE(c.IsSecond);
    // Boosters at 0 and music still off show that the starting kit was skipped, since IsFirst was
    // already set.
    EXPECT_EQ(c.BoosterData->NumberSpeed, 0);
    EXPECT_TRUE(c.SkinData->Owners.empty());
    EXPECT_TRUE(c.ZoneData->UnlockList.empty());
    EXPECT_EQ(c.GameData->PlayerName, "Kim");
    EXPECT_FALSE(SoundSwitches::IsMusicOn());

    // The stored IsSecond flag stops a second grant, so starting again neither writes nor adds a
    // map.
    EXPECT_EQ(WritesDuring([] { ZorvSave::Init(); }), 0u);
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->MapOwners.size(), 2u);
}

TEST_F(ZorvSaveTest, TheSecondGrantDoesNotDuplicateAMapAlreadyUnlocked) {
    Prefs::SetString("zorvConfig", R"({"GameData":{"MapOwners":[{"Id":4,"Win":5,"Lose":1}]},"IsFirst":true})");
    // Map 4 is already there, so only the flag is saved: one write where a missing map costs two.
    EXPECT_EQ(WritesDuring([] { ZorvSave::Init(); }), 1u);
    const auto& maps = ZorvSave::ZorvConfig().GameData->MapOwners;
    ASSERT_EQ(maps.size(), 1u);
    // The existing entry keeps its results; replacing it with a new one would reset Win to 0.
    EXPECT_EQ(maps[0].Win, 5);
}

TEST_F(ZorvSaveTest, TheStartingKitKeepsProgressAlreadyInTheRecord) {
    // A record that was written before its first start finished: the kit completes it
    // without duplicating entries.
    Store(R"({"SkinData":{"EquipId":3,"Owners":[{"Id":0,"NumberWatchAds":2,"IsClaim":false}]},)"
          R"("ZoneData":{"CurrentZoneId":1,"UnlockList":[0]},"BoosterData":{"NumberMagnet":2,"NumberSpeed":0}})");
    // Neither start flag is in the text, so both grants run over the values loaded above.
    ZorvSave::Init();
    const ZorvConfig& c = ZorvSave::ZorvConfig();
    ASSERT_EQ(c.SkinData->Owners.size(), 1u);
    EXPECT_EQ(c.SkinData->Owners[0].NumberWatchAds, 2);
    // The kit claims the existing entry for id 0 and leaves its ad count at 2, where adding a new
    // entry would have made two.
    EXPECT_TRUE(c.SkinData->Owners[0].IsClaim);
    // Selections are not kept: the equipped skin goes from 3 to 0 and, below, the current zone
    // from 1 to 0.
    EXPECT_EQ(c.SkinData->EquipId, 0);
    EXPECT_EQ(c.ZoneData->UnlockList, (std::vector<int>{0}));
    EXPECT_EQ(c.ZoneData->CurrentZoneId, 0);
    // Boosters are added to what is there, not set: 2 + 1 gives 3 magnets and 0 + 1 gives 1 speed.
    EXPECT_EQ(c.BoosterData->NumberMagnet, 3);
    EXPECT_EQ(c.BoosterData->NumberSpeed, 1);
}

TEST_F(ZorvSaveTest, InitTestGrantsEveryCosmeticOnAFreshRecordOnly) {
    Prefs::DeleteAll();
    ZorvSave::InitTest();
    const ZorvConfig& c = ZorvSave::ZorvConfig();
    ASSERT_EQ(c.SkinData->Owners.size(), 21u);
    for (int id = 0; id <= 20; ++id) {
        EXPECT_EQ(c.SkinData->Owners[id].Id, id);
        EXPECT_TRUE(c.SkinData->Owners[id].IsClaim);
    }
    // Claiming an item also equips it, so the last id claimed, 20 for skins and 5 for boxes, stays
    // equipped.
    EXPECT_EQ(c.SkinData->EquipId, 20);
    ASSERT_EQ(c.BoxData->Owners.size(), 6u);
    EXPECT_TRUE(std::all_of(c.BoxData->Owners.begin(), c.BoxData->Owners.end(), [](auto& o) { return o.IsClaim; }));
    EXPECT_EQ(c.BoxData->EquipId, 5);
    EXPECT_EQ(c.ZoneData->UnlockList, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.ZoneData->CurrentZoneId, 0);
    EXPECT_EQ(c.BoosterData->NumberMagnet, 0);
    EXPECT_EQ(c.BoosterData->NumberSpeed, 0);
    EXPECT_TRUE(c.GameData->MapOwners.empty());
    EXPECT_TRUE(c.WheelData->IsCanSpin);
    EXPECT_TRUE(c.IsFirst);
    // InitTest sets the first flag only and grants no map. That leaves the second grant open,
    // which is why the normal start below still adds map 4 but not the kit.
    EXPECT_FALSE(c.IsSecond);
    EXPECT_TRUE(SoundSwitches::IsMusicOn() && SoundSwitches::IsSoundOn());

    // With IsFirst stored, a second call changes nothing, so it cannot overwrite a record in use.
    EXPECT_EQ(WritesDuring([] { ZorvSave::InitTest(); }), 0u);
    // A later normal start adds map 4.
    ZorvSave::Init();
    EXPECT_EQ(ZorvSave::ZorvConfig().GameData->MapOwners.size(), 1u);
    EXPECT_EQ(ZorvSave::ZorvConfig().SkinData->EquipId, 20);
}

// ---- Which operations write ----

TEST_F(ZorvSaveTest, EachChangeIsWrittenAtOnceAndReadsNeverWrite) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::uint64_t writes;
    };
    // The cases share one store and run in order: "Init again" costs nothing only because the case
    // before it stored both start flags. SetFirst and SetSecond still count one write each after
    // that, so they save even when the flag is already set.
    const std::vector<Case> cases = {
        // two sound switches, then ten record saves for the kit (a purchase saves twice:
        // equipping saves, then the purchase) and two for the second grant
        {"Init on an empty store",
         [] {
             // Clearing the store counts as a write itself, the leading 1 in the sum of 15.
             Prefs::DeleteAll();
             ZorvSave::Init();
         },
         1 + 2 + 10 + 2},
        {"Init again", [] { ZorvSave::Init(); }, 0},
        {"LoadZorvConfig", [] { ZorvSave::LoadZorvConfig(); }, 0},
        {"InitData", [] { ZorvSave::InitData(); }, 0},
        {"Serialize", [] { (void)ZorvSave::Serialize(ZorvSave::ZorvConfig()); }, 0},
        {"SaveZorvConfig", [] { ZorvSave::SaveZorvConfig(); }, 1},
        {"RemoveAds", [] { ZorvSave::RemoveAds(); }, 1},
        {"SetFirst", [] { ZorvSave::SetFirst(); }, 1},
        {"SetSecond", [] { ZorvSave::SetSecond(); }, 1},
        {"flag reads",
         [] {
             (void)ZorvSave::IsFirstPlay();
             (void)ZorvSave::IsHandTutorial(1);
             (void)GameSave::IsRate();
             (void)SoundSwitches::IsMusicOn();
         },
         0},
        {"InitTest on an empty store",
         [] {
             // Clearing is again the leading 1. With two saves for each claimed item, 21 skins
             // make 42 writes and 6 boxes 12, out of 61 altogether.
             Prefs::DeleteAll();
             ZorvSave::InitTest();
         },
         1 + 2 + 21 * 2 + 6 * 2 + 2 + 1 + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(WritesDuring(c.action), c.writes) << c.name;
    EXPECT_TRUE(ZorvSave::ZorvConfig().IsFirst);
}

TEST_F(ZorvSaveTest, RemoveAdsAndTheStartFlagsAreStored) {
    ZorvSave::RemoveAds();
    ZorvSave::SetFirst();
    // Wipes the record in memory, so the flags checked below must have been saved by the two calls
    // above.
    ZorvSave::ZorvConfig() = {};
    ZorvSave::LoadZorvConfig();
    EXPECT_TRUE(ZorvSave::ZorvConfig().IsRemoveAds);
    EXPECT_TRUE(ZorvSave::ZorvConfig().IsFirst);
    EXPECT_FALSE(ZorvSave::ZorvConfig().IsSecond);
}

// ---- Separate flag keys ----

TEST_F(ZorvSaveTest, FlagsReadTrueOnlyForExactlyTheirStoredValue) {
    struct Flag {
        std::string key;
        std::function<bool()> read;
        // The stored number that makes the flag read true: 1 for the listed flags except
        // first_play_mission, which needs 2.
        int onValue;
    };
    const std::vector<Flag> flags = {
        {"tutorial_collect_item", ZorvSave::IsTutorialCollectItem, 1},
        {"first_play_mission", ZorvSave::IsFirstPlay, 2},
        {"first_tutorial", ZorvSave::IsFirstTutorial, 1},
        {"hand_tutorial_3", [] { return ZorvSave::IsHandTutorial(3); }, 1},
        {"setting_blood", GameSave::IsBloodOn, 1},
        {"setting_slow_motion", GameSave::IsSlowMotion, 1},
        {"rating", GameSave::IsRate, 1},
        {"music", SoundSwitches::IsMusicOn, 1},
        {"sound", SoundSwitches::IsSoundOn, 1},
        {"vibration", SoundSwitches::IsVibrationOn, 1},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        Prefs::DeleteAll();
        EXPECT_FALSE(flag.read());
        // Values other than the expected one must read as false, including nonzero ones, so a
        // plain test for nonzero would fail here.
        for (int value : {-1, 0, 1, 2, 3, 100}) {
            Prefs::SetInt(flag.key, value);
            EXPECT_EQ(flag.read(), value == flag.onValue) << value;
        }
        // Replaces the number with its own text, for example "1" for 1. The key exists then, but
        // the flag must not convert the text.
        Prefs::SetString(flag.key, std::to_string(flag.onValue));  // text is not a number
        EXPECT_FALSE(flag.read());
    }
}

TEST_F(ZorvSaveTest, FlagSettersStoreTheirValues) {
    struct Setter {
        const char* name;
        std::function<void()> set;
        std::string key;
        int value;
    };
    // The id goes into the key as it is, sign included, so -2 gives "hand_tutorial_-2". The camera
    // setting stores the index passed in, where the other setters store a fixed 0 or 1.
    const std::vector<Setter> setters = {
        {"SetTutorialCollectItem", ZorvSave::SetTutorialCollectItem, "tutorial_collect_item", 1},
        {"SetFirstTutorial", ZorvSave::SetFirstTutorial, "first_tutorial", 1},
        {"SetHandTutorial(-2)", [] { ZorvSave::SetHandTutorial(-2); }, "hand_tutorial_-2", 1},
        {"SetCameraDistanceIndex(2)", [] { ZorvSave::SetCameraDistanceIndex(2); }, "setting_camera_distance", 2},
        {"BloodOn", GameSave::BloodOn, "setting_blood", 1},
        {"BloodOff", GameSave::BloodOff, "setting_blood", 0},
        {"SlowMotionOn", GameSave::SlowMotionOn, "setting_slow_motion", 1},
        {"SlowMotionOff", GameSave::SlowMotionOff, "setting_slow_motion", 0},
        {"Rate", GameSave::Rate, "rating", 1},
        {"MusicOn", SoundSwitches::MusicOn, "music", 1},
        {"MusicOff", SoundSwitches::MusicOff, "music", 0},
        {"SoundOn", SoundSwitches::SoundOn, "sound", 1},
        {"SoundOff", SoundSwitches::SoundOff, "sound", 0},
        {"VibrationOn", SoundSwitches::VibrationOn, "vibration", 1},
        {"VibrationOff", SoundSwitches::VibrationOff, "vibration", 0},
    };
    for (const Setter& s : setters) {
        // Starts from 7, a value no setter stores, so an old 0 or 1 cannot pass for the result.
        Prefs::SetInt(s.key, 7);
        EXPECT_EQ(WritesDuring(s.set), 1u) << s.name;
        EXPECT_EQ(Prefs::GetInt(s.key, -100), s.value) << s.name;
    }
    // Still 2 from the table above, since no later setter uses that key.
    EXPECT_EQ(ZorvSave::GetSettingCameraDistanceIndex(), 2);
    EXPECT_FALSE(Prefs::HasKey("zorvConfig"));  // none of them touches the record
}

TEST_F(ZorvSaveTest, FirstPlayIsTrueOnTheSecondLevelLoadOnly) {
    std::vector<bool> seen;
    for (int load = 0; load < 4; ++load) {
        ZorvSave::SetFirstPlay();
        seen.push_back(ZorvSave::IsFirstPlay());
    }
    // The flag is true only while the stored number is 2. The second call reaches that value and
    // the third moves past it, so it does not come back on later loads.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
    // At the largest int the value must stay put, because adding one to it would overflow, which
    // is undefined for signed numbers.
    Prefs::SetInt("first_play_mission", 2147483647);
    ZorvSave::SetFirstPlay();
    EXPECT_EQ(Prefs::GetInt("first_play_mission"), 2147483647);
}

TEST_F(ZorvSaveTest, HandTutorialsAreKeptPerId) {
    EXPECT_FALSE(ZorvSave::IsHandTutorial(3));
    ZorvSave::SetHandTutorial(3);
    EXPECT_TRUE(ZorvSave::IsHandTutorial(3));
    EXPECT_FALSE(ZorvSave::IsHandTutorial(4));
    // Id 33 starts with the same digit as 3, so this fails if keys are matched by prefix and not
    // as a whole.
    EXPECT_FALSE(ZorvSave::IsHandTutorial(33));
    EXPECT_EQ(Prefs::GetInt("hand_tutorial_3"), 1);
}

}  // namespace
