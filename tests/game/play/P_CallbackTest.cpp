/*
 * Checks when listeners hear of a death or rebirth and which delayed steps follow, by calling
 * Death and Reborn and reading the fixture's counters and control state.
 */
#include "game/play/P_Callback.h"

#include "PlayerFixture.h"

namespace playertest {
namespace {

class P_CallbackTest : public PlayerFixture {
protected:
    int settled = 0;
    void SetUp() override {
        callbacks->RebornSettledCallback.Add([this] { ++settled; });
        Frames(1);
    }
};

TEST_F(P_CallbackTest, ReactionsRunBeforeLaterListenersAndInOrder) {
    std::vector<std::string> order;
    // Each listener notes whether the controls are showing at the moment it is called, which
    // proves that the hub's own reaction has already run.
    callbacks->PlayerDeathCallback.Add([&] { order.push_back(ControlsShown() ? "shown" : "hidden"); });
    callbacks->PlayerRebornCallback.Add([&] { order.push_back(ControlsShown() ? "shown" : "hidden"); });
    controller->Death();
    RunSeconds(2.1f);
    controller->Reborn();
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(P_CallbackTest, ARebirthSettlesTwoSecondsLater) {
    controller->Death();
    RunSeconds(2.1f);
    controller->Reborn();
    // 1.9 s and then 2.1 s after the rebirth lie on either side of the 2 s delay.
    RunSeconds(1.9f);
    EXPECT_EQ(settled, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(settled, 1);
}

TEST_F(P_CallbackTest, ARebirthBeforeTheLosePopupCancelsIt) {
    controller->Death();
    RunSeconds(1.f);
    controller->Reborn();
    // Now 3 s after the death, well past the 2 s at which the popup would have come.
    RunSeconds(2.f);
    EXPECT_EQ(losePopups, 0);
    EXPECT_TRUE(ControlsShown());
}

TEST_F(P_CallbackTest, WithoutAGameManagerNoneIsCreated) {
    engine::Destroy(manager->gameObject());
    Frames(1);
    controller->Death();
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_TRUE(character->isStop);
    RunSeconds(2.1f);
    EXPECT_EQ(losePopups, 1);
}

}  // namespace
}  // namespace playertest
