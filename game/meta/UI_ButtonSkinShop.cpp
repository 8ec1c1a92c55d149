/*
 * A tap opens the skin popup at once, with no condition or state in between.
 */
#include "game/meta/UI_ButtonSkinShop.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/meta/PopupSkin.h"

REGISTER_COMPONENT(UI_ButtonSkinShop);
REGISTER_UI_ACTION(UI_ButtonSkinShop, OnClick);

void UI_ButtonSkinShop::OnClick() {
    PopupSkin::Instance().Show();
}
