/*
 * Opens and closes the skin popup, hiding the home menu's interface in between. Only Hide brings
 * that interface back, so each Show needs its Hide.
 */
#include "game/meta/PopupSkin.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/play/GameManager.h"

REGISTER_COMPONENT(PopupSkin, PopupBase);
REGISTER_UI_ACTION(PopupSkin, Show);
REGISTER_UI_ACTION(PopupSkin, Hide);

void PopupSkin::Show() {
    if (PopupBase) PopupBase->Show();
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(false);
}

void PopupSkin::Hide() {
    if (GameManager::HasInstance()) GameManager::Instance().VisibleUiWhenPopupShow(true);
    if (PopupBase) PopupBase->Hide();
}
