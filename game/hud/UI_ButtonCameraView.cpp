/*
 * Cycles the player's camera through a list of follow distances. Start launches a routine that
 * waits briefly, takes the camera from P_Controller and loads the saved index; each click advances
 * and saves that index, and both paths end in Apply, which sets camera and label.
 */
#include "game/hud/UI_ButtonCameraView.h"

#include <string>

#include "engine/character/ThirdPersonCamera.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/play/P_Controller.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(UI_ButtonCameraView, Panel, TxtDistance, CameraDistanceList);
REGISTER_UI_ACTION(UI_ButtonCameraView, OnClick);

void UI_ButtonCameraView::Start() {
    StartRoutine("FindCamera", FindCamera());
}

engine::Routine UI_ButtonCameraView::FindCamera() {
    co_await engine::WaitForSeconds(FindCameraDelay);
    if (P_Controller::HasInstance()) Cam = P_Controller::Instance().CharacterCamera;
    _index = ZorvSave::GetSettingCameraDistanceIndex();
    Apply();
}

void UI_ButtonCameraView::OnClick() {
    _index += 1;
    // With three distances the index runs 0, 1, 2, 0; an empty list keeps it at 0.
    if (_index >= static_cast<std::int32_t>(CameraDistanceList.size())) _index = 0;
    ZorvSave::SetCameraDistanceIndex(_index);
    Apply();
}

void UI_ButtonCameraView::Apply() {
    // A stored choice the list no longer has is the first distance.
    if (_index < 0 || _index >= static_cast<std::int32_t>(CameraDistanceList.size())) _index = 0;
    // The empty test matters because index 0 is out of range for an empty list.
    if (Cam && !CameraDistanceList.empty()) Cam->followDistance = CameraDistanceList[_index];
    if (TxtDistance) TxtDistance->SetText(_index == 0 ? std::string() : std::to_string(_index));
}
