/*
 * Turns SDL events into calls on the input and UI event systems, and decides when the mouse is
 * captured for looking. The host passes events to Handle, then calls UpdateCapture once after the
 * batch. Positions are scaled to drawn pixels on the way, and SDL's finger ids become small slot
 * numbers. While something covers the game, presses go to the cover callbacks instead and whatever
 * the game held is released. Focus, the cover and the player's Escape are remembered between
 * events and, with lookWanted, settle the capture.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

SdlInput::SdlInput(Window& window) : _window(window) {
    // SDL returns 0 on success, which becomes true here; SetCaptured relies on that to notice a
    // failed capture.
    relativeMouseMode = [](bool on) { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; };
}

SdlInput::~SdlInput() {
    // Relative mouse mode belongs to SDL, not to this object, and would outlast it.
    SetCaptured(false);
}

// Scancodes name a key's place on the keyboard, not its letter, so WASD keeps its shape on other
// layouts. Keys without a case give None, which both callers drop.
KeyCode SdlInput::KeyFromScancode(int scancode) {
    switch (static_cast<SDL_Scancode>(scancode)) {
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_F:
            return KeyCode::F;
        case SDL_SCANCODE_V:
            return KeyCode::V;
        case SDL_SCANCODE_B:
            return KeyCode::B;
        case SDL_SCANCODE_H:
            return KeyCode::H;
        case SDL_SCANCODE_N:
            return KeyCode::N;
        case SDL_SCANCODE_M:
            return KeyCode::M;
        case SDL_SCANCODE_E:
            return KeyCode::E;
        case SDL_SCANCODE_Q:
            return KeyCode::Q;
        case SDL_SCANCODE_R:
            return KeyCode::R;
        case SDL_SCANCODE_P:
            return KeyCode::P;
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_1:
            return KeyCode::Alpha1;
        case SDL_SCANCODE_2:
            return KeyCode::Alpha2;
        case SDL_SCANCODE_3:
            return KeyCode::Alpha3;
        case SDL_SCANCODE_4:
            return KeyCode::Alpha4;
        case SDL_SCANCODE_5:
            return KeyCode::Alpha5;
        case SDL_SCANCODE_6:
            return KeyCode::Alpha6;
        case SDL_SCANCODE_7:
            return KeyCode::Alpha7;
        case SDL_SCANCODE_8:
            return KeyCode::Alpha8;
        case SDL_SCANCODE_9:
            return KeyCode::Alpha9;
        case SDL_SCANCODE_F1:
            return KeyCode::F1;
        case SDL_SCANCODE_F2:
            return KeyCode::F2;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        case SDL_SCANCODE_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// A window 1280 wide drawn at 2560 gives a factor of 2, so x 100 becomes 200. A window of no size
// keeps 1 and avoids dividing by zero. There is no offset, so movements convert as well as
// positions.
glm::vec2 SdlInput::ToPixels(float x, float y) const {
    // Events come in window units; the UI lays out in drawn pixels (more on dense screens).
    const float sx = _window.Width() > 0 ? float(_window.DrawableWidth()) / float(_window.Width()) : 1.f;
    const float sy = _window.Height() > 0 ? float(_window.DrawableHeight()) / float(_window.Height()) : 1.f;
    return {x * sx, y * sy};
}

// Maps a finger to its slot in _fingers, where -1 marks a free one. With slots {7, -1}, finger 9
// takes slot 1, and a further finger 4 grows the list to slot 2. Without create, an unknown finger
// gives -1.
int SdlInput::FingerIndex(std::int64_t sdlFinger, bool create) {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == sdlFinger) return static_cast<int>(i);
    if (!create) return -1;
    // The game numbers fingers from 0 and reuses the numbers of lifted ones.
    auto free = std::find(_fingers.begin(), _fingers.end(), -1);
    if (free != _fingers.end()) {
        *free = sdlFinger;
        return static_cast<int>(free - _fingers.begin());
    }
    _fingers.push_back(sdlFinger);
    return static_cast<int>(_fingers.size() - 1);
}

void SdlInput::HandleKey(const SDL_Event& event, bool down) {
    // SDL repeats key downs while a key is held; the game gets one press.
    if (down && event.key.repeat) return;
    const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
    if (down) {
        if (key == KeyCode::Escape && _captured) {
            // Without this flag the next UpdateCapture could take the mouse straight back. A left
            // click off the interface clears it.
            _releasedByPlayer = true;
            SetCaptured(false);
        }
        if (key == KeyCode::F11) _window.ToggleFullscreen();
        // Backspace and Return serve the interface and still reach the game as keys below.
        if (key == KeyCode::Backspace) UIEventSystem::Current().Backspace();
        if (key == KeyCode::Return) UIEventSystem::Current().Submit();
    }
    if (key == KeyCode::None) return;
    if (down)
        InputSystem::Current().KeyDown(key);
    else
        InputSystem::Current().KeyUp(key);
}

// Presses go to the cover callbacks if they are set, and the other input is swallowed so the game
// sees none of it. Returns false only for event types not listed.
bool SdlInput::HandleCovered(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat && coverKey) {
                const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
                if (key != KeyCode::None) coverKey(key);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // A touch can also arrive as a mouse event; skipping that copy keeps one tap from
            // calling coverPointer twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && coverPointer)
                coverPointer(ToPixels(float(event.button.x), float(event.button.y)));
            return true;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as 0 to 1 across the window, so they become window units
            // before ToPixels: 0.5 of 1280 is 640.
            if (coverPointer)
                coverPointer(
                    ToPixels(event.tfinger.x * float(_window.Width()), event.tfinger.y * float(_window.Height())));
            return true;
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

bool SdlInput::Handle(const SDL_Event& event) {
    InputSystem& input = InputSystem::Current();
    // Window events pass even when covered, or focus changes would be missed.
    if (event.type != SDL_WINDOWEVENT && Covered()) {
        if (!_wasCovered) {
            // Came up between two frames: let go of what the game holds before it sees nothing more.
            _wasCovered = true;
            input.ReleaseAll();
            // With its slot forgotten, a later move or lift of a finger finds no number and is
            // ignored.
            std::fill(_fingers.begin(), _fingers.end(), -1);
        }
        return HandleCovered(event);
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            HandleKey(event, true);
            return true;
        case SDL_KEYUP:
            HandleKey(event, false);
            return true;
        case SDL_TEXTINPUT:
            UIEventSystem::Current().TextInput(event.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            // A touch screen also sends mouse events for its first finger; the finger events count.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Movement is looking only while the mouse is captured: a free cursor points at the
            // interface, and the camera must not turn as it crosses the menu to a button.
            if (_captured)
                input.MouseDelta(ToPixels(float(event.motion.xrel), float(event.motion.yrel)));
            else
                input.MouseMove(ToPixels(float(event.motion.x), float(event.motion.y)), {0.f, 0.f});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            MouseButton button;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    button = MouseButton::Left;
                    break;
                case SDL_BUTTON_RIGHT:
                    button = MouseButton::Right;
                    break;
                case SDL_BUTTON_MIDDLE:
                    button = MouseButton::Middle;
                    break;
                default:
                    return true;
            }
            if (_captured) return true;
            const glm::vec2 at = ToPixels(float(event.button.x), float(event.button.y));
            // The pointer moves first, so the press or release applies at the clicked spot even if
            // no motion came before.
            input.MouseMove(at, {0.f, 0.f});
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.MouseButtonDown(button);
                // Clicking into the game (not onto its interface) takes the mouse back for looking.
                if (button == MouseButton::Left && !UIEventSystem::Current().IsPointerOverUI(at))
                    _releasedByPlayer = false;
            } else {
                input.MouseButtonUp(button);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            UIEventSystem::Current().Scroll(input.mousePosition(), {float(event.wheel.x), float(event.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerIndex(event.tfinger.fingerId, true);
            input.TouchBegin(
                id, ToPixels(event.tfinger.x * float(_window.Width()), event.tfinger.y * float(_window.Height())));
            return true;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerIndex(event.tfinger.fingerId, false);
            // The finger is unknown when it went down under a cover or before focus was lost.
            if (id < 0) return true;
            input.TouchMove(
                id, ToPixels(event.tfinger.x * float(_window.Width()), event.tfinger.y * float(_window.Height())));
            return true;
        }
        case SDL_FINGERUP: {
            const int id = FingerIndex(event.tfinger.fingerId, false);
            if (id < 0) return true;
            input.TouchEnd(
                id, ToPixels(event.tfinger.x * float(_window.Width()), event.tfinger.y * float(_window.Height())));
            // Freed only after TouchEnd has used the number; the next new finger may take it.
            _fingers[static_cast<std::size_t>(id)] = -1;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Clearing this keeps UpdateCapture from taking the mouse again until focus
                // returns.
                _focused = false;
                SetCaptured(false);
                // Keys let go in another window never reach us: nothing may stay held.
                input.ReleaseAll();
                std::fill(_fingers.begin(), _fingers.end(), -1);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                _focused = true;
            }
            // False even for the focus changes used above; DesktopHost acts on window events
            // whatever this returns.
            return false;
        default:
            return false;
    }
}

// Runs after the events, so a cover that came up without one is noticed here. Handle only sets
// _wasCovered; this is where it is cleared, ready for the next cover.
void SdlInput::UpdateCapture() {
    const bool covered = Covered();
    if (covered && !_wasCovered) {
        InputSystem::Current().ReleaseAll();
        std::fill(_fingers.begin(), _fingers.end(), -1);
    }
    _wasCovered = covered;
    // Every condition must hold; with no lookWanted set the mouse stays free.
    const bool wanted = !covered && _focused && !_releasedByPlayer && lookWanted && lookWanted();
    if (wanted != _captured) SetCaptured(wanted);
}

// A failed capture leaves _captured false, so the next UpdateCapture can try again. A failed
// release still clears it, and without relativeMouseMode nothing changes.
void SdlInput::SetCaptured(bool captured) {
    if (captured == _captured) return;
    // Without a mouse to capture the game plays on uncaptured.
    if (!relativeMouseMode || (!relativeMouseMode(captured) && captured)) return;
    _captured = captured;
}

}  // namespace engine
