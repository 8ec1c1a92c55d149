#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"

namespace engine {

class GameObject;

// Scripted input for tests and the autopilot: reports to the current InputSystem as a
// player's devices would, between frames. Steps can be queued for later frames; Tick
// applies the ones that are due and then runs the frame.
//
//   FakeInput in;
//   in.Hold(KeyCode::W);         // held from the next frame on
//   in.Tap(KeyCode::Space);      // down for one frame, up the frame after
//   in.RunFrames(engine, 60);
class FakeInput {
public:
    FakeInput() = default;

    void Hold(KeyCode key);
    void Release(KeyCode key);
    // Down now, up before the frame after next: GetKeyDown holds for exactly one frame.
    void Tap(KeyCode key);
    void MoveMouse(const glm::vec2& delta);
    void MouseButton(engine::MouseButton button, bool down);
    void TouchBegin(int finger, const glm::vec2& screen);
    void TouchMove(int finger, const glm::vec2& screen);
    void TouchEnd(int finger, const glm::vec2& screen);
    // The screen-pixel centre of a UI element (RectTransform), for touching it.
    static glm::vec2 CenterOf(const GameObject& element);

    // Runs `step` before frame number `frame` of the current engine (Time::frameCount).
    void At(std::int64_t frame, std::function<void(FakeInput&)> step);
    // Runs `step` before the frame `framesFromNow` frames after the next one (0: the next).
    void After(int framesFromNow, std::function<void(FakeInput&)> step);
    bool HasPendingSteps() const { return !_steps.empty(); }

    // Applies the due steps, then one frame.
    void Tick(Engine& engine, float dt = 1.f / 60.f);
    void RunFrames(Engine& engine, int frames, float dt = 1.f / 60.f);
    // Frames until `done` holds or `maxFrames` ran; whether it held.
    bool RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames, float dt = 1.f / 60.f);

private:
    struct Step {
        std::int64_t frame;
        std::function<void(FakeInput&)> run;
    };
    void ApplyDue(std::int64_t nextFrame);
    std::vector<Step> _steps;
};

}  // namespace engine
