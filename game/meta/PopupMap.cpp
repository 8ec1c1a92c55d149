/*
 * Opens and closes the map window, and leaves for the map list by loading its scene, without
 * closing the window first.
 */
#include "game/meta/PopupMap.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/Constants.h"

REGISTER_COMPONENT(PopupMap, PopupBase);
REGISTER_UI_ACTION(PopupMap, Show);
REGISTER_UI_ACTION(PopupMap, Hide);
REGISTER_UI_ACTION(PopupMap, OnClickOpen);

void PopupMap::Show() {
    if (PopupBase) PopupBase->Show();
}

void PopupMap::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupMap::OnClickOpen() {
    engine::SceneManager::LoadScene(std::string(Constants::MenuScene));
}
