#include "game/hud/UI_ButtonCardBoard.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/UIActions.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(UI_ButtonCardBoard, IsCardBoard);
REGISTER_UI_ACTION(UI_ButtonCardBoard, OnClickChangeBody);

void UI_ButtonCardBoard::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) OnClickChangeBody();
}

void UI_ButtonCardBoard::OnClickChangeBody() {
    if (!P_Controller::HasInstance()) return;
    P_Controller& player = P_Controller::Instance();
    // A dead character keeps its body: a new one would give it back a walking speed.
    if (player.IsDeath || !player.CharacterBody) return;
    player.CharacterBody->ChangeBody(IsCardBoard ? GameEnum::BodyType::Body : GameEnum::BodyType::CardBoard);
    IsCardBoard = !IsCardBoard;
}
