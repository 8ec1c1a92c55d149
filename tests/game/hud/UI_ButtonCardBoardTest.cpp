/*
 * Checks that the HUD button and key F switch the player into the cardboard box and back, and that
 * a dead player can no longer switch. Both inputs toggle one state, so the body, the walk speed
 * and the button's IsCardBoard have to agree after each.
 */
#include "game/hud/UI_ButtonCardBoard.h"

#include "game/play/P_Body.h"
#include "tests/game/play/PlayerFixture.h"

namespace playertest {
namespace {

using CardBoardTest = PlayerFixture;

TEST_F(CardBoardTest, TheButtonAndKeyFPutThePlayerInTheBoxAndOutAgain) {
    auto& button = engine::GameObject::Create("ButtonCardBoard").AddComponent<UI_ButtonCardBoard>();
    Frames(1);
    button.OnClickChangeBody();
    EXPECT_TRUE(body->IsChangeBody());
    EXPECT_TRUE(cardboard->activeSelf());
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kCardboardSpeed);
    EXPECT_TRUE(button.IsCardBoard);
    // The box was entered by the button and is left by the key, so neither input may keep a state
    // of its own.
    input.Tap(engine::KeyCode::F);
    Frames(2);
    EXPECT_FALSE(body->IsChangeBody());
    EXPECT_FALSE(button.IsCardBoard);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed);
    input.Tap(engine::KeyCode::F);
    Frames(2);
    EXPECT_TRUE(body->IsChangeBody());
}

TEST_F(CardBoardTest, ADeadPlayerKeepsTheBodyItDiedIn) {
    auto& button = engine::GameObject::Create("ButtonCardBoard").AddComponent<UI_ButtonCardBoard>();
    Frames(1);
    controller->Death();
    // Both inputs are tried after the death, because each could reach the body by its own way.
    input.Tap(engine::KeyCode::F);
    Frames(2);
    button.OnClickChangeBody();
    EXPECT_FALSE(body->IsChangeBody());
    EXPECT_FALSE(button.IsCardBoard);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, 0.f) << "a dead character stands still";
}

}  // namespace
}  // namespace playertest
