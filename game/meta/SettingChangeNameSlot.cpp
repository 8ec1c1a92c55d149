/*
 * Registers a component without fields, so that a scene can carry it.
 */
#include "game/meta/SettingChangeNameSlot.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(SettingChangeNameSlot);
