/*
 * Opens and closes the pause popup and leads back to the home menu.
 */
#include "game/popups/PopupPause.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/Constants.h"

REGISTER_COMPONENT(PopupPause, PopupBase, SettingList);
REGISTER_UI_ACTION(PopupPause, Show);
REGISTER_UI_ACTION(PopupPause, Hide);
REGISTER_UI_ACTION(PopupPause, OnClickHome);

void PopupPause::Show() {
    if (PopupBase) PopupBase->Show();
    // The same settings can be changed in the settings popup, so each row is refreshed on opening;
    // empty entries are skipped.
    for (const auto& row : SettingList)
        if (row) row->Show();
}

void PopupPause::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupPause::OnClickHome() {
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}
