/*
 * Registers SettingBase, the base that the music and sound rows name.
 */
#include "game/popups/SettingBase.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(SettingBase);
