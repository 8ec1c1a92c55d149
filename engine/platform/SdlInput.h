#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class Window;

// SDL's keyboard, mouse and touch events into the engine's input (InputSystem, which also
// routes pointers to the UI), plus typed text, wheel and the mouse capture of mouse look.
//
// Mouse look needs the mouse captured (relative mode: hidden cursor, unbounded movement).
// It is captured while the window has focus and `lookWanted` says the game looks with the
// mouse; Escape or a loss of focus lets it go, and a left click in the window that lands on
// no UI element takes it again. Mouse movement counts as look (the frame's mouse delta) only
// while captured; a free cursor just points. While captured, mouse buttons are not reported:
// the cursor is hidden, so a click must not press whatever UI lies under its last position.
class SdlInput {
public:
    explicit SdlInput(Window& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Reports one event; returns whether it was an input event.
    bool Handle(const SDL_Event& event);
    // Takes or lets go of the mouse as the rules above say; once per frame.
    void UpdateCapture();

    // Whether the game looks with the mouse right now (unset: never).
    std::function<bool()> lookWanted;
    // Takes (true) or lets go of (false) the mouse; returns whether that worked. SDL's
    // relative mouse mode, which a driver without a mouse (offscreen) refuses.
    std::function<bool(bool)> relativeMouseMode;
    // The cover over the game (unset: never covered) and where its input goes.
    std::function<bool()> covered;
    std::function<void(KeyCode)> coverKey;
    std::function<void(glm::vec2)> coverPointer;

    bool MouseCaptured() const { return _captured; }
    bool Focused() const { return _focused; }
    // The player let the mouse go with Escape and has not clicked back into the game yet.
    bool ReleasedByPlayer() const { return _releasedByPlayer; }

    // The key a physical key position stands for; None for keys the game does not read.
    // Positions, not layout letters: W A S D are where a QWERTY keyboard has them.
    static KeyCode KeyFromScancode(int scancode);

private:
    void SetCaptured(bool captured);
    glm::vec2 ToPixels(float x, float y) const;
    int FingerIndex(std::int64_t sdlFinger, bool create);
    void HandleKey(const SDL_Event& event, bool down);
    bool Covered() const { return covered && covered(); }
    // Hands a covered event to the cover; returns whether it was an input event.
    bool HandleCovered(const SDL_Event& event);

    Window& _window;
    bool _focused = true;
    bool _captured = false;
    bool _releasedByPlayer = false;
    bool _wasCovered = false;
    // SDL's finger ids by the small id the game sees (its index here); -1 marks a free slot.
    std::vector<std::int64_t> _fingers;
};

}  // namespace engine
