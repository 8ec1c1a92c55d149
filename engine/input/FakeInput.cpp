/*
 * Turns scripted steps into reports on the current InputSystem and drives the engine frame by
 * frame. The device methods report at once, while At and After store a callback with a frame
 * number. Tick first runs the callbacks due for the coming frame and then the frame itself, so
 * their reports are visible in that frame. Queued steps run only through Tick, RunFrames or
 * RunUntil; ticking the engine directly leaves them waiting.
 */
#include "engine/input/FakeInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FakeInput::Hold(KeyCode key) {
    InputSystem::Current().KeyDown(key);
}
void FakeInput::Release(KeyCode key) {
    InputSystem::Current().KeyUp(key);
}

void FakeInput::Tap(KeyCode key) {
    Hold(key);
    // With frameCount at 10, the press belongs to frame 11 and this step is stored for 12. It runs
    // after frame 11 has finished, so its release is seen in frame 12.
    After(1, [key](FakeInput& in) { in.Release(key); });
}

void FakeInput::MoveMouse(const glm::vec2& delta) {
    InputSystem& input = InputSystem::Current();
    input.MouseMove(input.mousePosition() + delta, delta);
}

void FakeInput::MouseButton(engine::MouseButton button, bool down) {
    if (down) {
        InputSystem::Current().MouseButtonDown(button);
    } else {
        InputSystem::Current().MouseButtonUp(button);
    }
}

void FakeInput::TouchBegin(int finger, const glm::vec2& screen) {
    InputSystem::Current().TouchBegin(finger, screen);
}
void FakeInput::TouchMove(int finger, const glm::vec2& screen) {
    InputSystem::Current().TouchMove(finger, screen);
}
void FakeInput::TouchEnd(int finger, const glm::vec2& screen) {
    InputSystem::Current().TouchEnd(finger, screen);
}

glm::vec2 FakeInput::CenterOf(const GameObject& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    if (!rect) return glm::vec2(0.f);
    const Rect r = rect->ScreenRect();
    return r.center();
}

void FakeInput::At(std::int64_t frame, std::function<void(FakeInput&)> step) {
    _steps.push_back(Step{frame, std::move(step)});
}

void FakeInput::After(int framesFromNow, std::function<void(FakeInput&)> step) {
    // A negative offset counts as 0, the next frame.
    At(Time::frameCount() + 1 + std::max(0, framesFromNow), std::move(step));
}

void FakeInput::ApplyDue(std::int64_t nextFrame) {
    // steps may queue further steps; those wait for their own frame
    std::vector<Step> due;
    // Later steps stay in front and due ones move to the back, both in queue order. Due steps
    // therefore run in the order they were queued, not sorted by frame number.
    auto split =
        std::stable_partition(_steps.begin(), _steps.end(), [nextFrame](const Step& s) { return s.frame > nextFrame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_steps.end()));
    // The due steps leave the queue before any runs, because a step may append to _steps and
    // invalidate its iterators.
    _steps.erase(split, _steps.end());
    for (Step& s : due) s.run(*this);
}

void FakeInput::Tick(Engine& engine, float dt) {
    ApplyDue(Time::frameCount() + 1);
    engine.Tick(dt);
}

void FakeInput::RunFrames(Engine& engine, int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(engine, dt);
}

bool FakeInput::RunUntil(Engine& engine, const std::function<bool()>& done, int maxFrames, float dt) {
    // The condition is tested before each frame, so one that already holds runs none.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(engine, dt);
    }
    return done();
}

}  // namespace engine
