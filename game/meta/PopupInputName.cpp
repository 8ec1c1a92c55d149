/*
 * Asks for a player name until one has been confirmed. Show makes a proposal and puts it in the
 * field; OnClickConfirm stores the field's text or that proposal, then sets the flag that Start
 * reads.
 */
#include "game/meta/PopupInputName.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/PlayerNameText.h"
#include "game/meta/PlayerNameField.h"
#include "game/save/GameModels.h"

REGISTER_COMPONENT(PopupInputName, PopupBase, InputName);
REGISTER_UI_ACTION(PopupInputName, Show);
REGISTER_UI_ACTION(PopupInputName, Hide);
REGISTER_UI_ACTION(PopupInputName, OnClickConfirm);

void PopupInputName::Start() {
    if (!IsSetName()) Show();
}

void PopupInputName::Show() {
    if (PopupBase) PopupBase->Show();
    // A stream of its own: the proposal moves none of the draws a level makes.
    _currentName = "Player" + std::to_string(engine::Random::Stream("PopupInputName").Range(1000, 9999));
    if (InputName) PlayerNameField::Put(*InputName, _currentName);
}

// Closing this way leaves the flag unset, so the prompt returns at the next Start.
void PopupInputName::Hide() {
    if (PopupBase) PopupBase->Hide();
}

void PopupInputName::OnClickConfirm() {
    std::string name = InputName ? PlayerNameText::Clean(InputName->text) : std::string();
    // A missing field gives an empty name and ends here too, taking the proposal such as
    // "Player4821".
    if (PlayerNameText::IsBlank(name)) name = _currentName;
    GameModels::SetName(name);
    Hide();
    SetName();
}

void PopupInputName::SetName() {
    engine::Prefs::SetInt(SetNameKey, 1);
}

bool PopupInputName::IsSetName() {
    return engine::Prefs::GetInt(SetNameKey) == 1;
}
