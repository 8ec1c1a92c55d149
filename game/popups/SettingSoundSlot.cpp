/*
 * Shows and flips the stored sound setting; Show sets the icon from the switch.
 */
#include "game/popups/SettingSoundSlot.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/save/SoundSwitches.h"

REGISTER_DERIVED_COMPONENT(SettingSoundSlot, SettingBase, Icon, SpriteOn, SpriteOff);
REGISTER_UI_ACTION(SettingSoundSlot, OnClick);

void SettingSoundSlot::Show() {
    if (Icon) Icon->sprite = SoundSwitches::IsSoundOn() ? SpriteOn : SpriteOff;
}

void SettingSoundSlot::OnClick() {
    if (SoundSwitches::IsSoundOn()) {
        // The icon is set by hand in both branches, so a click needs no call to Show.
        if (Icon) Icon->sprite = SpriteOff;
        SoundSwitches::SoundOff();
    } else {
        if (Icon) Icon->sprite = SpriteOn;
        SoundSwitches::SoundOn();
    }
}
