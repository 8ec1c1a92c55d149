#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The platform-neutral input state of the running engine. The desktop layer (or a test, or
// the autopilot through FakeInput) reports what happened between two frames; the next frame
// sees it through Input. "Pressed this frame" and the mouse movement belong to the frame
// after the report, whatever hook reads them (Update, LateUpdate, routines), and are gone
// the frame after.
//
// Pointers are routed to the UI at once: the mouse's left button as pointer -1, each
// finger as pointer fingerId (UIEventSystem).
//
// Install one with Engine::AddSystem, or let the first use install a shared one.
class InputSystem final : public EngineSystem {
public:
    static InputSystem& Current();

    // --- reports from the platform ---
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Position in screen pixels; the movement is added to this frame's mouse delta.
    void MouseMove(const glm::vec2& position, const glm::vec2& delta);
    // Relative movement only (a captured mouse): the position stays.
    void MouseDelta(const glm::vec2& delta);
    void MouseButtonDown(MouseButton button);
    void MouseButtonUp(MouseButton button);
    void TouchBegin(int fingerId, const glm::vec2& position);
    void TouchMove(int fingerId, const glm::vec2& position);
    void TouchEnd(int fingerId, const glm::vec2& position);
    // Everything held is let go (focus lost), without pointer events for the UI.
    void ReleaseAll();

    // --- reading (Input is the shorter way) ---
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetMouseButton(MouseButton button) const;
    bool GetMouseButtonDown(MouseButton button) const;
    bool GetMouseButtonUp(MouseButton button) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    // Pixels moved this frame, y down as on the screen.
    glm::vec2 mouseDelta() const;
    // Fingers of this frame: the ones down, and the ones that ended this frame.
    std::vector<Touch> touches() const;

    void OnSceneUnloaded() override {}

private:
    // The frame that sees a report made now.
    static std::int64_t ReportFrame();
    static std::int64_t Frame();

    struct Button {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    struct Finger {
        int id = 0;
        glm::vec2 position{0.f};
        glm::vec2 frameStart{0.f};  // where the finger was when its frame began
        std::int64_t frame = -1;    // frame of the last report
        std::int64_t beganFrame = -1;
        std::int64_t endedFrame = -1;
    };
    void Clear();
    Finger& FingerOf(int id);

    std::array<Button, static_cast<std::size_t>(KeyCode::Count)> _keys{};
    std::array<Button, static_cast<std::size_t>(MouseButton::Count)> _mouse{};
    glm::vec2 _mousePosition{0.f};
    glm::vec2 _mouseDelta{0.f};
    std::int64_t _mouseDeltaFrame = -1;
    std::vector<Finger> _fingers;
};

}  // namespace engine
