/*
 * Covers the player's general save record: gold and diamond balances, unlocked maps with their
 * wins and losses, name and country. The tests change the record through GameModels, read it back
 * through GetData or GetOwner, and count the writes each change causes. The last two tests put the
 * record into an odd state by hand, with a duplicated map entry and with the sub-record gone, and
 * check that reading still works.
 */
#include "game/save/GameModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "SaveModelsFixture.h"
#include "engine/core/Log.h"

namespace {

using GameEnum::EndGameType;

using GameModelsTest = SaveModelsTest;

constexpr int kMax = std::numeric_limits<int>::max();

// One change to a balance. Adding 100 to kMax - 10 has to stop at kMax, and the lowest int added
// to 0 has to give 0, so neither end may overflow.
struct BalanceCase {
    int start;
    int change;
    int expected;
};

// Balances move by the change and never end below 0 (nor wrap round past the top).
const BalanceCase kBalanceCases[] = {
    {300, -500, 0},
    {0, 0, 0},
    {300, -300, 0},
    {300, -299, 1},
    {100, 50, 150},
    {kMax - 10, 100, kMax},
    {0, std::numeric_limits<int>::min(), 0},
};

// The field is reached through a function instead of a stored reference, so the record is looked
// up at the time of use and not when this table is initialised.
struct Balance {
    const char* name;
    int& (*field)();
    void (*change)(int);
};

const Balance kBalances[] = {
    {"gold", []() -> int& { return GameModels::GetData().Gold; }, GameModels::SetGold},
    {"diamond", []() -> int& { return GameModels::GetData().Diamond; }, GameModels::SetDiamond},
};

TEST_F(GameModelsTest, BalancesChangeClampAtZeroAndAlwaysSave) {
    for (const Balance& balance : kBalances) {
        for (const BalanceCase& c : kBalanceCases) {
            SCOPED_TRACE(testing::Message() << balance.name << " " << c.start << " + " << c.change);
            balance.field() = c.start;
            // One write is expected even when the balance stays the same, as with 0 + 0.
            EXPECT_EQ(WritesDuring([&] { balance.change(c.change); }), 1u);
            EXPECT_EQ(balance.field(), c.expected);
        }
    }
}

TEST_F(GameModelsTest, EnoughMeansAtLeast) {
    GameModels::GetData().Gold = 10;
    GameModels::GetData().Diamond = 10;
    EXPECT_TRUE(GameModels::IsEnoughGold(10));
    EXPECT_FALSE(GameModels::IsEnoughGold(11));
    EXPECT_TRUE(GameModels::IsEnoughDiamond(10));
    EXPECT_FALSE(GameModels::IsEnoughDiamond(11));
    EXPECT_TRUE(GameModels::IsEnoughDiamond(0));
}

// The second call finds the map already unlocked, so it neither adds an entry nor saves; two calls
// make one write.
TEST_F(GameModelsTest, UnlockMapAddsOneEntryAndSavesOnce) {
    EXPECT_FALSE(GameModels::IsUnlockMap(4));
    EXPECT_EQ(WritesDuring([] {
                  GameModels::UnlockMap(4);
                  GameModels::UnlockMap(4);
              }),
              1u);
    ASSERT_EQ(GameModels::GetData().MapOwners.size(), 1u);
    const MapOwner* owner = GameModels::GetOwner(4);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->Id, 4);
    EXPECT_EQ(owner->Win, 0);
    EXPECT_EQ(owner->Lose, 0);
    EXPECT_TRUE(GameModels::IsUnlockMap(4));
    EXPECT_FALSE(GameModels::IsUnlockMap(5));
}

// A result for a locked map is dropped without a write, and it does not unlock the map by creating
// an entry.
TEST_F(GameModelsTest, AddWinLoseCountsOnlyOnUnlockedMaps) {
    GameModels::UnlockMap(2);
    EXPECT_EQ(WritesDuring([] {
                  GameModels::AddWinLose(2, EndGameType::Win);
                  GameModels::AddWinLose(2, EndGameType::Win);
                  GameModels::AddWinLose(2, EndGameType::Lose);
              }),
              3u);
    EXPECT_EQ(GameModels::GetOwner(2)->Win, 2);
    EXPECT_EQ(GameModels::GetOwner(2)->Lose, 1);

    EXPECT_EQ(WritesDuring([] { GameModels::AddWinLose(3, EndGameType::Win); }), 0u);
    EXPECT_EQ(GameModels::GetOwner(3), nullptr);
    EXPECT_EQ(GameModels::GetData().MapOwners.size(), 1u);
}

// The name is optional: an empty string is stored as a value, which differs from a name never set.
// Spaces at either end are kept.
TEST_F(GameModelsTest, NameAndCountryAreTakenAsGivenAndSaved) {
    EXPECT_FALSE(GameModels::GetData().PlayerName.has_value());
    EXPECT_EQ(WritesDuring([] { GameModels::SetName("  Odd name  "); }), 1u);
    EXPECT_EQ(GameModels::GetData().PlayerName, "  Odd name  ");
    EXPECT_EQ(WritesDuring([] { GameModels::SetName(""); }), 1u);
    EXPECT_EQ(GameModels::GetData().PlayerName, "");
    EXPECT_EQ(WritesDuring([] { GameModels::SetCountryCode("VN"); }), 1u);
    EXPECT_EQ(GameModels::GetData().CountryCode, "VN");

    // the saved record carries the change
    ZorvSave::LoadZorvConfig();
    // Loading reads the stored record back, so this holds only if SetCountryCode saved the change
    // and did not merely alter the copy in memory.
    EXPECT_EQ(GameModels::GetData().CountryCode, "VN");
}

TEST_F(GameModelsTest, ADuplicatedEntryIsReportedAndTheFirstIsUsed) {
    GameModels::GetData().MapOwners = {{1, 5, 0}, {1, 9, 9}};
    // The capture has to exist before GetOwner runs, or the error it reports would not be counted.
    engine::LogCapture log;
    const MapOwner* owner = GameModels::GetOwner(1);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->Win, 5);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Emptying the optional imitates a record saved without game data. GetData fills it with defaults,
// so callers can use the returned reference without checking first.
TEST_F(GameModelsTest, GetDataOfARecordWithoutTheSubRecordCreatesItEmpty) {
    ZorvSave::ZorvConfig().GameData.reset();
    EXPECT_EQ(GameModels::GetData().Gold, 0);
    EXPECT_TRUE(GameModels::GetData().MapOwners.empty());
    EXPECT_TRUE(ZorvSave::ZorvConfig().GameData.has_value());
}

}  // namespace
