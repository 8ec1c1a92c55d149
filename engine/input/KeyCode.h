#pragma once

#include <cstdint>

namespace engine {

// The keys the game reads. The desktop layer maps its scancodes onto these; anything else
// it ignores.
enum class KeyCode : std::uint8_t {
    None = 0,
    W,
    A,
    S,
    D,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Tab,
    LeftShift,
    Backspace,
    F,
    V,
    B,
    H,
    N,
    M,
    E,
    Q,
    R,
    P,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F11,
    F12,
    Count
};

// Mouse buttons by the usual numbering.
enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

}  // namespace engine
