/*
 * Opens and closes the settings popup and saves the player's name from its field. Show refreshes
 * each wired row and puts the stored name into the field, so an edit that was typed but not
 * confirmed is gone at the next opening. Show hides the home menu's interface and Hide brings it
 * back.
 */
#include "game/meta/PopupSettings.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/PlayerNameText.h"
#include "game/meta/PlayerNameField.h"
#include "game/play/GameManager.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(PopupSettings, PopupBase, InputName, SettingList);
REGISTER_UI_ACTION(PopupSettings, Show);
REGISTER_UI_ACTION(PopupSettings, Hide);
REGISTER_UI_ACTION(PopupSettings, OnClickChangeName);

void PopupSettings::Show() {
    if (PopupBase) PopupBase->Show();
    for (const auto& row : SettingList)
        if (row) row->Show();
    if (InputName) PlayerNameField::Put(*InputName, GameModels::GetData().PlayerName.value_or(""));
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(false);
}

void PopupSettings::Hide() {
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}

void PopupSettings::OnClickChangeName() {
    if (!InputName) return;
    const std::string name = PlayerNameText::Clean(InputName->text);
    if (PlayerNameText::IsBlank(name)) {
        PlayerNameField::Put(*InputName, GameModels::GetData().PlayerName.value_or(""));
        return;
    }
    GameModels::SetName(name);
    // The field gets the cleaned name, the same text that was just stored.
    PlayerNameField::Put(*InputName, name);
}
