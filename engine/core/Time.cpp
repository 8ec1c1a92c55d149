/*
 * Serves game time and application settings through static functions. The clock values live in the
 * current engine's TimeData, so the Time functions need a current engine; the frame rate and pause
 * flag are process-wide and work without one. Pause and focus notices are passed on to the engine
 * when there is one.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    const auto& t = Engine::Current().TimeData();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().TimeData().unscaledDeltaTime;
}
float Time::time() {
    const auto& t = Engine::Current().TimeData();
    // Narrowed to float: past 65536 seconds neighbouring values lie 1/128 s apart.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().TimeData().unscaledTime);
}
double Time::timeAsDouble() {
    return Engine::Current().TimeData().time;
}
double Time::unscaledTimeAsDouble() {
    return Engine::Current().TimeData().unscaledTime;
}
float Time::timeScale() {
    return Engine::Current().TimeData().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().TimeData().timeScale = scale < 0.f ? 0.f : scale;
}
float Time::fixedDeltaTime() {
    return Engine::Current().TimeData().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // A step of 0, below 0 or NaN is ignored and the previous one stays.
    if (step > 0.f) Engine::Current().TimeData().fixedDeltaTime = step;
}
std::int64_t Time::frameCount() {
    return Engine::Current().TimeData().frameCount;
}
bool Time::inFixedTimeStep() {
    return Engine::Current().TimeData().inFixedStep;
}

namespace {
int gTargetFrameRate = -1;
bool gPaused = false;
}  // namespace

void Application::SetTargetFrameRate(int fps) {
    gTargetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return gTargetFrameRate;
}
bool Application::IsPaused() {
    return gPaused;
}

void Application::NotifyPause(bool paused) {
    // Stored before the broadcast, so a handler asking IsPaused gets the new state.
    gPaused = paused;
    if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationPause(paused);
}

void Application::NotifyFocus(bool focused) {
    if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationFocus(focused);
}

}  // namespace engine
