/*
 * Shows and flips the stored music setting. Show reads the switch to pick the icon, while OnClick
 * sets icon, switch and playback together, so no refresh is needed after a click.
 */
#include "game/popups/SettingMusicSlot.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/GameEnumFields.h"
#include "game/foundation/QK_SoundGamePlay.h"
#include "game/foundation/SoundManager.h"
#include "game/save/SoundSwitches.h"

REGISTER_DERIVED_COMPONENT(SettingMusicSlot, SettingBase, Type, Icon, SpriteOn, SpriteOff);
REGISTER_UI_ACTION(SettingMusicSlot, OnClick);

void SettingMusicSlot::Show() {
    if (Icon) Icon->sprite = SoundSwitches::IsMusicOn() ? SpriteOn : SpriteOff;
}

void SettingMusicSlot::OnClick() {
    if (SoundSwitches::IsMusicOn()) {
        // Paused while music is still on: the player pauses only then.
        if (Pellan::QK_SoundGamePlay::HasInstance()) Pellan::QK_SoundGamePlay::Instance().Pause();
        if (Icon) Icon->sprite = SpriteOff;
        Pellan::SoundManager* sound = Pellan::SoundManager::Instance();
        if (sound) {
            sound->MusicOff();
            sound->StopAllMusic();
        } else {
            // With no SoundManager there is no music of its to stop, so only the stored switch is
            // changed.
            SoundSwitches::MusicOff();
        }
    } else {
        if (Icon) Icon->sprite = SpriteOn;
        // Switched on before the player continues, the mirror of the pause above, which comes
        // before switching off.
        SoundSwitches::MusicOn();
        if (Pellan::QK_SoundGamePlay::HasInstance()) Pellan::QK_SoundGamePlay::Instance().PlayContinue();
    }
}
