/*
 * Registers the skin component with Id as its one scene field.
 */
#include "game/opponents/Skin.h"

#include "engine/core/Reflection.h"

REGISTER_COMPONENT(Skin, Id);
