/*
 * Records input as state plus frame stamps and answers reads by comparing those stamps with the
 * current frame number. Reports are stamped with the coming frame, so nothing has to be reset at
 * the end of a frame: a press, release or mouse movement stops matching once the count moves on.
 * Repeated downs and unmatched ups are dropped before they change a stamp or reach the UI. Touches
 * follow the same scheme, with one record per finger id that touches() turns into phases and
 * movement.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

namespace {

// Callers keep the value below Count, since the array access is not bounds-checked.
std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}
std::size_t Index(MouseButton button) {
    return static_cast<std::size_t>(button);
}

}  // namespace

InputSystem& InputSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* installed = engine.FindSystem<InputSystem>()) return *installed;
    // a shared system missing from the current engine was left by an earlier one
    static InputSystem shared;
    // Stamps left from an earlier engine could equal frame numbers of this one and show up as
    // fresh presses.
    shared.Clear();
    engine.AddSystem(shared);
    return shared;
}

// Frame numbers count up at the start of each Tick, so a report made between two frames (or
// during one) belongs to the frame that starts next.
std::int64_t InputSystem::ReportFrame() {
    return Time::frameCount() + 1;
}
std::int64_t InputSystem::Frame() {
    return Time::frameCount();
}

void InputSystem::Clear() {
    _keys = {};
    _mouse = {};
    _mousePosition = glm::vec2(0.f);
    _mouseDelta = glm::vec2(0.f);
    _mouseDeltaFrame = -1;
    _fingers.clear();
}

void InputSystem::KeyDown(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    Button& b = _keys[Index(key)];
    // Keeping the first stamp stops auto-repeat from making GetKeyDown true again.
    if (b.held) return;  // key repeat
    b.held = true;
    b.downFrame = ReportFrame();
}

void InputSystem::KeyUp(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    Button& b = _keys[Index(key)];
    if (!b.held) return;
    b.held = false;
    // downFrame is kept. If a key goes down and up before the same frame, both stamps are equal,
    // and in that frame GetKeyDown and GetKeyUp are true while GetKey is false.
    b.upFrame = ReportFrame();
}

void InputSystem::MouseMove(const glm::vec2& position, const glm::vec2& delta) {
    _mousePosition = position;
    MouseDelta(delta);
    // The UI hears of mouse movement only during a left-button drag, not while hovering.
    if (_mouse[Index(MouseButton::Left)].held) UIEventSystem::Current().PointerMove(-1, position);
}

void InputSystem::MouseDelta(const glm::vec2& delta) {
    const std::int64_t frame = ReportFrame();
    // The first report for a new frame starts the sum afresh and later ones add to it: movements
    // of 3 and 4 before one frame read as 7.
    if (_mouseDeltaFrame != frame) {
        _mouseDelta = glm::vec2(0.f);
        _mouseDeltaFrame = frame;
    }
    _mouseDelta += delta;
}

void InputSystem::MouseButtonDown(MouseButton button) {
    if (button >= MouseButton::Count) return;
    Button& b = _mouse[Index(button)];
    if (b.held) return;
    b.held = true;
    b.downFrame = ReportFrame();
    // Button reports carry no position, so the press goes to the UI at the last one MouseMove
    // stored.
    if (button == MouseButton::Left) UIEventSystem::Current().PointerDown(-1, _mousePosition);
}

void InputSystem::MouseButtonUp(MouseButton button) {
    if (button >= MouseButton::Count) return;
    Button& b = _mouse[Index(button)];
    if (!b.held) return;
    b.held = false;
    b.upFrame = ReportFrame();
    if (button == MouseButton::Left) UIEventSystem::Current().PointerUp(-1, _mousePosition);
}

// Finds the record for this id or appends one. Ended records stay in the list and are reused when
// the id returns. The reference is valid only until the next append.
InputSystem::Finger& InputSystem::FingerOf(int id) {
    for (Finger& f : _fingers)
        if (f.id == id) return f;
    _fingers.push_back(Finger{id});
    return _fingers.back();
}

void InputSystem::TouchBegin(int fingerId, const glm::vec2& position) {
    // a finger that never ended (a lost report) starts over
    Finger& f = FingerOf(fingerId);
    const std::int64_t frame = ReportFrame();
    f.position = f.frameStart = position;
    f.frame = f.beganFrame = frame;
    // Marks the finger as down again; a reused record may still hold its old end frame.
    f.endedFrame = -1;
    UIEventSystem::Current().PointerDown(fingerId, position);
}

void InputSystem::TouchMove(int fingerId, const glm::vec2& position) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == fingerId; });
    // Moves are ignored for a finger that never began or has already ended.
    if (it == _fingers.end() || it->endedFrame >= 0) return;
    const std::int64_t frame = ReportFrame();
    if (it->frame != frame) {
        // Only the first report for a frame saves the starting point. A finger at x 100 that moves
        // to 104 and then 110 before one frame keeps 100 here, so its delta is 10.
        it->frameStart = it->position;
        it->frame = frame;
    }
    it->position = position;
    UIEventSystem::Current().PointerMove(fingerId, position);
}

void InputSystem::TouchEnd(int fingerId, const glm::vec2& position) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == fingerId; });
    if (it == _fingers.end() || it->endedFrame >= 0) return;
    const std::int64_t frame = ReportFrame();
    // The lift may bring a last movement, so the starting point is saved as in TouchMove.
    if (it->frame != frame) {
        it->frameStart = it->position;
        it->frame = frame;
    }
    it->position = position;
    it->endedFrame = frame;
    UIEventSystem::Current().PointerUp(fingerId, position);
}

// Stamps only what is still held, so earlier releases keep their own frames. Late up, move or end
// reports for what was let go here are then ignored until a new press or touch.
void InputSystem::ReleaseAll() {
    const std::int64_t frame = ReportFrame();
    for (Button& b : _keys) {
        if (b.held) b.upFrame = frame;
        b.held = false;
    }
    for (Button& b : _mouse) {
        if (b.held) b.upFrame = frame;
        b.held = false;
    }
    for (Finger& f : _fingers)
        if (f.endedFrame < 0) f.endedFrame = frame;
}

bool InputSystem::GetKey(KeyCode key) const {
    if (key == KeyCode::None || key >= KeyCode::Count) return false;
    const Button& b = _keys[Index(key)];
    // a key that went down for the coming frame is not held yet in this one
    if (b.held) return b.downFrame <= Frame();
    // A key released during frame 10 is stamped 11, so it still reads as held for the rest of
    // frame 10 and not in frame 11.
    return b.upFrame > Frame();
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    if (key == KeyCode::None || key >= KeyCode::Count) return false;
    return _keys[Index(key)].downFrame == Frame();
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    if (key == KeyCode::None || key >= KeyCode::Count) return false;
    return _keys[Index(key)].upFrame == Frame();
}

bool InputSystem::GetMouseButton(MouseButton button) const {
    if (button >= MouseButton::Count) return false;
    const Button& b = _mouse[Index(button)];
    if (b.held) return b.downFrame <= Frame();
    return b.upFrame > Frame();
}

bool InputSystem::GetMouseButtonDown(MouseButton button) const {
    return button < MouseButton::Count && _mouse[Index(button)].downFrame == Frame();
}

bool InputSystem::GetMouseButtonUp(MouseButton button) const {
    return button < MouseButton::Count && _mouse[Index(button)].upFrame == Frame();
}

glm::vec2 InputSystem::mouseDelta() const {
    // Movement stamped for another frame reads as zero; the stored sum need not be cleared.
    return _mouseDeltaFrame == Frame() ? _mouseDelta : glm::vec2(0.f);
}

std::vector<Touch> InputSystem::touches() const {
    std::vector<Touch> out;
    const std::int64_t now = Frame();
    for (const Finger& f : _fingers) {
        if (f.beganFrame > now) continue;                       // begins next frame
        if (f.endedFrame >= 0 && f.endedFrame < now) continue;  // gone
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        const bool movedNow = f.frame == now;
        // A finger that began this frame has no previous frame to compare with, so its delta is
        // zero even if it has moved since.
        t.deltaPosition = movedNow && f.beganFrame != now ? f.position - f.frameStart : glm::vec2(0.f);
        // Began is tested first, so it wins when a finger begins and ends before the same frame.
        if (f.beganFrame == now) {
            t.phase = TouchPhase::Began;
        } else if (f.endedFrame == now) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = movedNow ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace engine
