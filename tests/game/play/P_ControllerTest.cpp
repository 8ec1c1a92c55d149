/*
 * Tests the player controller as the place where input schemes, position, death, rebirth and speed
 * meet. The tests set public fields, run a first frame so that the controller takes them over,
 * call its methods and then read the character, camera, animator, callbacks and log. Delays are
 * checked by running simulated time to just before and just after the expected moment. Death and
 * rebirth depend on state left by earlier calls, so tests that loop over cases bring the player
 * back to a living, unshielded state before the next one.
 */
#include "game/play/P_Controller.h"

#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchLookArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/P_Speed.h"

namespace playertest {
namespace {

using GameEnum::BodyType;
using GameEnum::ControllerType;

class P_ControllerTest : public PlayerFixture {};

TEST_F(P_ControllerTest, FirstFrameTakesTheSensitivitiesAndTheScheme) {
    // These fields are set before the first frame because that is when the controller copies them
    // to the current sensitivities and the input handler.
    controller->ControllerType = ControllerType::BlueStack;
    controller->PitchSensitive = 2.f;
    controller->YawSensitive = 0.5f;
    Frames(1);
    EXPECT_EQ(controller->CurrentPitch, 2.f);
    EXPECT_EQ(controller->CurrentYaw, 0.5f);
    EXPECT_EQ(inputHandler->scheme, engine::ControlScheme::BlueStack);
    // The pitch value lands in x and the yaw value in y, so PitchSensitive scales sideways
    // looking. The scheme test below relies on the same order.
    EXPECT_EQ(inputHandler->lookMultiplier, glm::vec2(2.f, 0.5f));
    EXPECT_TRUE(controller->IsBlueStack());
    EXPECT_FALSE(controller->IsKeyboard());
    EXPECT_FALSE(controller->IsMobile());
}

TEST_F(P_ControllerTest, ASchemeChosenDuringPlayBringsItsTouchControls) {
    auto& stick = engine::GameObject::Create("Stick");
    touch->joystick = stick.AddComponent<engine::Joystick>();
    auto& area = engine::GameObject::Create("Area");
    touch->lookArea = area.AddComponent<engine::TouchLookArea>();
    // Chosen before the first frame, so it counts as the starting scheme and not as a change. That
    // is why the stick stays visible although Keyboard hides it later.
    controller->ControllerType = ControllerType::Keyboard;
    Frames(1);
    EXPECT_TRUE(stick.activeSelf()) << "the scene's own choice holds until the scheme changes";

    struct Case {
        ControllerType scheme;
        bool stickShown, areaShown;
    };
    // Every scheme differs from the one before it, as controls are switched on a change. Mobile
    // comes first and last to show that hidden controls also come back.
    for (const Case& c : {Case{ControllerType::Mobile, true, true}, Case{ControllerType::BlueStack, false, true},
                          Case{ControllerType::Keyboard, false, false}, Case{ControllerType::Mobile, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        controller->ControllerType = c.scheme;
        Frames(1);
        EXPECT_EQ(stick.activeSelf(), c.stickShown);
        EXPECT_EQ(area.activeSelf(), c.areaShown);
    }
}

TEST_F(P_ControllerTest, SetPositionPlacesTheCharacterAndMakesTheCheckpoint) {
    Frames(1);
    // Walking first takes the character off the start point and gives it speed, so the checks
    // below show that SetPosition resets both.
    Walk(0.5f);
    controller->SetPosition(*startPoint);
    EXPECT_EQ(log.Debugs().back(), "SET POSITION");
    EXPECT_NEAR(glm::distance(Position(), startPoint->position()), 0.f, 1e-5f);
    // A dot product of 1 between unit quaternions means the same rotation, which avoids comparing
    // four rounded components.
    EXPECT_NEAR(glm::dot(character->rotation(), startPoint->rotation()), 1.f, 1e-5f);
    EXPECT_EQ(glm::length(character->velocity()), 0.f);
    EXPECT_EQ(controller->CurrentCheckPoint.Get(), startPoint.Get());
    Frames(30);  // it stays put, standing on the floor
    EXPECT_NEAR(glm::distance(Position(), startPoint->position()), 0.f, 0.02f);

    controller->SetCheckPoint(*checkPoint);
    EXPECT_EQ(controller->CurrentCheckPoint.Get(), checkPoint.Get());
}

TEST_F(P_ControllerTest, RotationsTurnTheCameraAndTheCharacter) {
    Frames(1);
    controller->SetBeginRotation(135.f);
    EXPECT_EQ(camera->yaw, 135.f);
    controller->SetRotation(90.f);
    // A turn of 90 degrees about Y takes forward from +z to +x.
    EXPECT_NEAR(character->transform().forward().x, 1.f, 1e-5f);
    controller->SetRotation(*startPoint);
    EXPECT_NEAR(glm::dot(character->rotation(), startPoint->rotation()), 1.f, 1e-5f);
}

TEST_F(P_ControllerTest, DeathRunsItsStepsAndAsksForTheLosePopupTwoSecondsLater) {
    Frames(1);
    Walk(0.5f);
    const glm::vec3 at = Position();
    // Starts at -1 so that a listener that never ran can be told apart from one that ran and saw
    // no effect.
    int shownAtDeath = -1;
    callbacks->PlayerDeathCallback.Add([&] { shownAtDeath = static_cast<int>(DeathEffects().size()); });
    log.Clear();

    controller->Death();
    EXPECT_TRUE(controller->IsDeath);
    EXPECT_EQ(SoundsAsked(), (std::vector<std::string>{"sfx_death", "sfx_baby_cry"}));
    EXPECT_EQ(character->maxWalkSpeed, 0.f);
    EXPECT_EQ(glm::length(character->velocity()), 0.f);
    EXPECT_TRUE(animator->GetTrigger("Die"));
    // The checkpoint now is the character's own transform, so a rebirth that goes to the
    // checkpoint happens where the character died.
    EXPECT_EQ(controller->CurrentCheckPoint.Get(), &character->transform());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(shownAtDeath, 1);  // the effect is out before the notification
    const auto effects = DeathEffects();
    ASSERT_EQ(effects.size(), 1u);
    // The effect appears half a unit above the place of death, and is compared with the position
    // read before Death.
    EXPECT_NEAR(glm::distance(effects[0]->transform().position(), at + glm::vec3(0.f, 0.5f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(effects[0]->transform().up().z, 1.f, 1e-4f);  // turned 90 degrees about X
    // the hub's reactions
    EXPECT_FALSE(ControlsShown());
    EXPECT_TRUE(character->isStop);

    // 1.9 s and then 2.1 s after the death lie on either side of the 2 s after which the popup is
    // asked for and the effect returns to its pool.
    RunSeconds(1.9f);
    EXPECT_EQ(losePopups, 0);
    EXPECT_EQ(DeathEffects().size(), 1u);
    RunSeconds(0.2f);
    EXPECT_EQ(losePopups, 1);
    EXPECT_TRUE(DeathEffects().empty());  // back in the pool after 2 s

    // the dead stand still, whatever the keys say
    Walk(0.5f);
    EXPECT_NEAR(glm::distance(Position(), at), 0.f, 0.02f);
}

// Each case puts the player into one state that must block Death, then checks that a call leaves
// no sound and no further death.
TEST_F(P_ControllerTest, DeathIsRefusedWhileImmortalDeadOrShielded) {
    enum class Why { Immortal, Dead, Shielded };
    for (Why why : {Why::Immortal, Why::Dead, Why::Shielded}) {
        SCOPED_TRACE(static_cast<int>(why));
        controller->IsImmortal = why == Why::Immortal;
        Frames(1);
        if (why == Why::Dead) controller->Death();
        if (why == Why::Shielded) {
            // A rebirth brings the shield with it, so dying and returning at once is the way to
            // get a shielded, living player.
            controller->Death();
            controller->Reborn();
        }
        // Read after the preparation, since two of the cases have already counted a death of their
        // own.
        const int before = deaths;
        log.Clear();
        controller->Death();
        EXPECT_EQ(deaths, before);
        EXPECT_TRUE(SoundsAsked().empty());
        EXPECT_EQ(controller->IsDeath, why == Why::Dead);
        // back to a living, unshielded player for the next case
        controller->IsImmortal = false;
        if (controller->IsDeath) controller->Reborn();
        // Outlasts the shield of kTimeReborn and the 2 s steps that follow a rebirth, so nothing
        // pending reaches the next case.
        RunSeconds(kTimeReborn + 2.5f);
    }
}

// Where a rebirth puts the character: where it died in Loop levels, at the last checkpoint
// in Action levels (the start point until a checkpoint is passed).
TEST_F(P_ControllerTest, RebirthPlace) {
    struct Case {
        bool action;
        bool passCheckPoint;
        const char* expected;  // "died", "start" or "checkpoint"
    };
    const Case cases[] = {
        {false, false, "died"}, {false, true, "died"}, {true, false, "start"}, {true, true, "checkpoint"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action ? "Action" : "Loop") + (c.passCheckPoint ? " + checkpoint" : ""));
        // This flag alone separates the two kinds of level here: when true, death leaves the
        // checkpoint as it was, and when false it moves it to the place of death.
        controller->IsNoCheckPointWhenDie = c.action;
        Frames(1);
        // Sets the checkpoint back to the start point, which clears what the case before left
        // behind.
        controller->SetPosition(*startPoint);
        if (c.passCheckPoint) controller->SetCheckPoint(*checkPoint);
        Walk(0.5f);
        const glm::vec3 died = Position();
        // Makes sure the walk led far enough away, as otherwise "died" and "start" would be the
        // same place and the case would prove nothing.
        ASSERT_GT(glm::distance(died, startPoint->position()), 1.f);
        controller->Death();
        RunSeconds(2.1f);
        log.Clear();
        controller->Reborn();
        // The first message after the call shows that Reborn places the character through
        // SetPosition.
        EXPECT_EQ(log.Debugs().front(), "SET POSITION");
        const glm::vec3 expected = std::string(c.expected) == "died"    ? died
                                   : std::string(c.expected) == "start" ? startPoint->position()
                                                                        : checkPoint->position();
        EXPECT_NEAR(glm::distance(Position(), expected), 0.f, 1e-3f);
        // The shield must run out before the next case, or its Death would be refused.
        RunSeconds(kTimeReborn + 2.5f);
    }
}

TEST_F(P_ControllerTest, RebirthShieldsForTimeRebornThenTheCharacterCanDieAgain) {
    Frames(1);
    controller->Death();
    RunSeconds(2.1f);
    controller->Reborn();
    EXPECT_FALSE(controller->IsDeath);
    EXPECT_EQ(rebirths, 1);
    EXPECT_EQ(character->maxWalkSpeed, kSpeed);
    EXPECT_TRUE(controller->IsShield());
    EXPECT_TRUE(controller->IsRebornTime());
    EXPECT_TRUE(rebornEffect->gameObject().activeSelf());
    EXPECT_TRUE(rebornEffect->isPlaying());
    EXPECT_EQ(animator->GetCurrentStateName(), "Grounded");
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(character->isStop);

    // 0.1 s before the shield ends a death is still refused. After 0.2 s more the shield and its
    // effect are gone and the same call counts.
    RunSeconds(kTimeReborn - 0.1f);
    controller->Death();
    EXPECT_EQ(deaths, 1);
    RunSeconds(0.2f);
    EXPECT_FALSE(controller->IsShield());
    EXPECT_FALSE(rebornEffect->gameObject().activeSelf());
    controller->Death();
    EXPECT_EQ(deaths, 2);
}

TEST_F(P_ControllerTest, DeathInCardboardReturnsToTheBodyFirst) {
    Frames(1);
    body->ChangeBody(BodyType::CardBoard);
    ASSERT_TRUE(body->IsChangeBody());
    bool bodyShownAtDeath = false;
    // Recorded inside the listener, because a check after Death returns could not tell whether the
    // body came back before or after the notification.
    callbacks->PlayerDeathCallback.Add(
        [&] { bodyShownAtDeath = bodyLook->activeSelf() && !cardboard->activeSelf() && !body->IsChangeBody(); });
    controller->Death();
    EXPECT_TRUE(bodyShownAtDeath);
    EXPECT_EQ(character->maxWalkSpeed, 0.f);  // not the body's walking speed
}

TEST_F(P_ControllerTest, SpeedBoostsMultiplyBothSpeeds) {
    Frames(1);
    controller->BoosterSpeed();
    controller->BoosterSpeed();
    // Each boost multiplies by 1.5, so two give 1.5 * 1.5 = 2.25. They build on each other and not
    // on the base speed.
    EXPECT_FLOAT_EQ(controller->CurrentSpeed, kSpeed * 2.25f);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 2.25f);
    body->ChangeBody(BodyType::CardBoard);
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kCardboardSpeed * 2.25f);
    controller->ResetToCurrentSpeed();
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 2.25f);
    controller->CardBoardSpeed();
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kCardboardSpeed * 2.25f);
    // ChangeSpeed sets the walking speed as given, with no boost applied: 1 stays 1 and does not
    // become 2.25.
    controller->ChangeSpeed(1.f);
    EXPECT_EQ(character->maxWalkSpeed, 1.f);
}

TEST_F(P_ControllerTest, BoostInCardboardWalksAtTheBoostedNormalSpeed) {
    Frames(1);
    body->ChangeBody(BodyType::CardBoard);
    auto& booster = engine::GameObject::Create("Speed").AddComponent<P_Speed>();
    auto& ui = engine::GameObject::Create("SpeedUi");
    ui.SetActive(false);
    booster.SpeedUi = ui;
    booster.ActiveSpeed();
    EXPECT_TRUE(booster.IsSpeed());
    EXPECT_TRUE(ui.activeSelf());
    EXPECT_TRUE(body->IsChangeBody());
    // The boost applies the normal speed although the cardboard is still worn. The cardboard speed
    // is raised as well, ready for the next change of body.
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 1.5f);
    EXPECT_FLOAT_EQ(controller->CardboardSpeed, kCardboardSpeed * 1.5f);
}

TEST_F(P_ControllerTest, ABoostWhileDeadWaitsForTheRebirth) {
    Frames(1);
    controller->Death();
    controller->BoosterSpeed();
    // The boost raises the stored speed but must not set the dead character moving. Reborn then
    // applies the raised value.
    EXPECT_EQ(character->maxWalkSpeed, 0.f);
    controller->Reborn();
    EXPECT_FLOAT_EQ(character->maxWalkSpeed, kSpeed * 1.5f);
}

TEST_F(P_ControllerTest, BeforeDeathStopsAtOnceAndKillsAfterTheDelay) {
    Frames(1);
    controller->BeforeDeath();
    EXPECT_FALSE(ControlsShown());
    EXPECT_TRUE(character->isStop);
    controller->BeforeDeath();  // a second strike does not add a second death
    // No death at 1.7 s, one at 1.9 s: the delay of BeforeDeath lies between them.
    RunSeconds(1.7f);
    EXPECT_EQ(deaths, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(controller->IsDeath);
    RunSeconds(2.f);
    EXPECT_EQ(deaths, 1);
}

TEST_F(P_ControllerTest, BeforeDeathOfAPlayerWhoCannotDieChangesNothing) {
    controller->IsImmortal = true;
    Frames(1);
    controller->BeforeDeath();
    // Longer than the delay of BeforeDeath, so a death that was merely postponed would show up
    // here.
    RunSeconds(2.f);
    EXPECT_TRUE(ControlsShown());
    EXPECT_FALSE(character->isStop);
    EXPECT_EQ(deaths, 0);
}

TEST_F(P_ControllerTest, StopMovementSetsTheStopFlag) {
    Frames(1);
    controller->StopMovement(true);
    EXPECT_TRUE(character->isStop);
    controller->StopMovement(false);
    EXPECT_FALSE(character->isStop);
}

// Which input moves the character and which turns the camera, by scheme.
TEST_F(P_ControllerTest, SchemesChooseTheInput) {
    auto& canvasObject = engine::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // Canvas and look area have the same size, so the area covers the whole canvas and the touches
    // below fall inside it.
    canvas.referenceResolution = {1000.f, 2000.f};
    auto& area = engine::GameObject::Create("LookArea");
    area.transform().SetParent(&canvasObject.transform(), false);
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {1000.f, 2000.f};
    area.AddComponent<engine::Image>();
    auto& look = area.AddComponent<engine::TouchLookArea>();
    look.sensitivity = {1.f, 1.f};
    inputHandler->lookArea = look;
    controller->PitchSensitive = 2.f;
    controller->YawSensitive = 3.f;

    struct Case {
        ControllerType scheme;
        bool keysMove;
        bool mouseTurns;
        bool areaTurns;
    };
    // BlueStack is the mixed case: keys move the character as with Keyboard, while dragging on the
    // area turns the camera as with Mobile.
    const Case cases[] = {{ControllerType::Keyboard, true, true, false},
                          {ControllerType::BlueStack, true, false, true},
                          {ControllerType::Mobile, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        controller->ControllerType = c.scheme;
        Frames(1);
        const glm::vec3 from = Position();
        Walk(0.5f);
        EXPECT_EQ(glm::distance(Position(), from) > 0.5f, c.keysMove);

        float yaw = camera->yaw;
        input.MoveMouse({50.f, 0.f});
        Frames(1);
        EXPECT_EQ(camera->yaw != yaw, c.mouseTurns);

        input.TouchBegin(0, {500.f, 1000.f});
        input.TouchMove(0, {540.f, 1000.f});
        Frames(1);
        // Yaw and pitch are read after the touch has begun and moved once, so just the next move
        // is measured, from (540, 1000) to (550, 1002).
        yaw = camera->yaw;
        const float pitch = camera->pitch;
        input.TouchMove(0, {550.f, 1002.f});
        Frames(1);
        if (c.areaTurns) {
            // The drag is 10 across and 2 down the y axis. With sensitivities 2 and 3 that gives
            // 20 degrees of yaw and 6 of pitch.
            EXPECT_NEAR(camera->yaw - yaw, 10.f * 2.f, 1e-3f);     // x times CurrentPitch
            EXPECT_NEAR(camera->pitch - pitch, 2.f * 3.f, 1e-3f);  // y times CurrentYaw
        } else {
            EXPECT_EQ(camera->yaw, yaw);
        }
        // Lifts the finger so that the next scheme starts without a touch still held.
        input.TouchEnd(0, {550.f, 1002.f});
        Frames(1);
    }
}

}  // namespace
}  // namespace playertest
