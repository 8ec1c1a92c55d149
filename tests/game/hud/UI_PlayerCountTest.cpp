#include <string>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/core/Resources.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_WasFound.h"
#include "game/opponents/BotAI.h"
#include "game/play/Mission.h"
#include "tests/support/ContentRoot.h"

namespace {

using hudtest::HudTest;

TEST_F(HudTest, PlayerCountStartsFullAndFollowsTheChanges) {
    Load();
    UI_PlayerCount& count = UI_PlayerCount::Instance();
    count.Init(8);
    EXPECT_EQ(TextOf("PlayerCount"), "8/8");
    count.UpdatePlayerCount(-1);
    EXPECT_EQ(TextOf("PlayerCount"), "7/8");
    count.UpdatePlayerCount(-1);
    EXPECT_EQ(TextOf("PlayerCount"), "6/8");
    EXPECT_EQ(count.CurrentPlayer, 6);
    EXPECT_EQ(count.MaxPlayer, 8);

    // a second level start counts from its own number
    count.Init(5);
    EXPECT_EQ(TextOf("PlayerCount"), "5/5");
}

// The level's own wiring: the mission counts its bots and the player, and a caught bot both
// names itself on the notice and leaves the count.
TEST_F(HudTest, ALevelCountsItsBotsAndThePlayerAndEachCaughtBotLeavesTheCount) {
    const zorv::test::ContentRoot content;
    Load();
    for (int i = 0; i < 7; ++i) engine::GameObject::Create("Bot_" + std::to_string(i)).AddComponent<BotAI>();
    engine::GameObject::Create("Level").AddComponent<Mission>();
    Frames(1);
    EXPECT_EQ(TextOf("PlayerCount"), "8/8");

    BotAI& caught = *Mission::Instance().Bots()[2];
    ASSERT_FALSE(caught.MyName.empty());
    caught.Death();
    EXPECT_EQ(TextOf("PlayerCount"), "7/8");
    EXPECT_TRUE(Shown("FoundPanel"));
    EXPECT_EQ(TextOf("FoundPanel/Text"), "<color=yellow>" + caught.MyName + "</color> WAS FOUND");
    caught.Death();  // a bot dies once
    EXPECT_EQ(TextOf("PlayerCount"), "7/8");

    Mission::Instance().Bots()[5]->Death();
    EXPECT_EQ(TextOf("PlayerCount"), "6/8");
}

}  // namespace
