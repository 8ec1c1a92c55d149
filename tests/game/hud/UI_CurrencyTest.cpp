// The currency labels through which every change of gold and diamonds passes.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/hud/UI_Diamond.h"
#include "game/hud/UI_Gold.h"
#include "game/save/GameModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace {

// Each test starts from a fresh save with 1500 gold and 7 diamonds, and with both labels built in
// a loaded scene that has run one frame. The scene builder stays registered as a callback, so
// loading either scene makes new labels, and a test must fetch Instance() again after a load.
class UI_CurrencyTest : public ::testing::Test {
protected:
    UI_CurrencyTest() {
        engine.SetRethrowExceptions(true);
        zorv::test::FreshSave(3);
        // The balances are set before the scene loads, because the labels take their first text
        // from them.
        GameModels::GetData().Gold = 1500;
        GameModels::GetData().Diamond = 7;
        for (const char* scene : {"GameScene", "MenuScene"}) engine.RegisterScene(scene, [this] { Build(); });
        engine.LoadScene("GameScene");
        engine.Tick(0.02f);
    }
    void Build() {
        engine::GameObject& labels = engine::GameObject::Create("Costs");
        engine::Text& gold = engine::GameObject::Create("Gold").AddComponent<engine::Text>();
        engine::Text& diamond = engine::GameObject::Create("Diamond").AddComponent<engine::Text>();
        labels.AddComponent<UI_Gold>().TxtGold = gold;
        labels.AddComponent<UI_Diamond>().TxtDiamond = diamond;
    }
    static std::string Shown(const char* label) {
        return engine::GameObject::Find(label)->GetComponent<engine::Text>()->text;
    }
    // The balances the store holds, read back from it as the next start would.
    static GameData Stored() {
        // Loading first replaces the balances in memory, so a change that never reached the store
        // would not show up in the result.
        ZorvSave::LoadZorvConfig();
        return GameModels::GetData();
    }

    zorv::test::HeadlessEngine engine;
};

TEST_F(UI_CurrencyTest, ShowTheBalancesFromTheirFirstFrame) {
    EXPECT_EQ(Shown("Gold"), "1500");
    EXPECT_EQ(Shown("Diamond"), "7");
}

struct ChangeCase {
    const char* name;
    bool gold;
    // Signed, and applied to the starting 1500 gold or 7 diamonds. Spending 2000 gold would give
    // -500, so the expected balance is 0.
    int change;
    int balance;
};

class CurrencyChange : public UI_CurrencyTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CurrencyChange, ChangesTheBalanceNeverBelowZeroSavesItAndShowsIt) {
    const ChangeCase& c = GetParam();
    if (c.gold) {
        UI_Gold::Instance().UpdateGold(c.change);
    } else {
        UI_Diamond::Instance().UpdateDiamond(c.change);
    }
    EXPECT_EQ(Shown(c.gold ? "Gold" : "Diamond"), std::to_string(c.balance));
    const auto stored = Stored();
    EXPECT_EQ(c.gold ? stored.Gold : stored.Diamond, c.balance);
}

INSTANTIATE_TEST_SUITE_P(Changes, CurrencyChange,
                         ::testing::Values(ChangeCase{"GoldEarned", true, 400, 1900},
                                           ChangeCase{"GoldSpentPastZero", true, -2000, 0},
                                           ChangeCase{"DiamondEarned", false, 1, 8},
                                           ChangeCase{"DiamondSpent", false, -7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UI_CurrencyTest, DiamondsChangedInTheMenuSceneRefreshItsMapList) {
    int refreshes = 0;
    UI_Diamond::Instance().RefreshMapCallback.Add([&] { ++refreshes; });
    UI_Diamond::Instance().UpdateDiamond(1);
    EXPECT_EQ(refreshes, 0) << "not in the game scene";

    engine.LoadScene("MenuScene");
    engine.Tick(0.02f);
    // The scene load built a new UI_Diamond, so the listener is added again. The final count of 1
    // also shows that the listener added in the game scene is not called along with it.
    UI_Diamond::Instance().RefreshMapCallback.Add([&] { ++refreshes; });
    UI_Diamond::Instance().UpdateDiamond(-1);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
