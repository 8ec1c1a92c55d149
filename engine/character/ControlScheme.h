#pragma once

#include "engine/core/Reflection.h"

namespace engine {

// Where a character's input comes from: the on-screen joystick and look area (Mobile),
// keyboard and mouse (Keyboard), or keyboard movement with the touch look area (BlueStack,
// a desktop emulator of the phone).
enum class ControlScheme { Mobile = 0, Keyboard = 1, BlueStack = 2 };

}  // namespace engine

ZORV_ENUM(engine::ControlScheme, Mobile, Keyboard, BlueStack);
