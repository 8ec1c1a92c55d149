/*
 * Decides once, at start, whether the button stays.
 */
#include "game/meta/UI_ButtonRemoveAds.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(UI_ButtonRemoveAds, ButtonRemoveAds);
REGISTER_UI_ACTION(UI_ButtonRemoveAds, OnClick);

void UI_ButtonRemoveAds::Start() {
    Check();
}

void UI_ButtonRemoveAds::Check() {
    // This check hides and never shows again: level index 1 hides the button, index 2 leaves it
    // unless advertisements are removed.
    if (ZoneModels::GetLevelId(0) < ShowFromLevel || ZorvSave::ZorvConfig().IsRemoveAds) gameObject().SetActive(false);
}

void UI_ButtonRemoveAds::OnClick() {}
