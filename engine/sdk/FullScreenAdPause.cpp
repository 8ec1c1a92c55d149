#include "engine/sdk/FullScreenAdPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::sdk {

void FullScreenAdPause::SetAdShowing(bool showing) {
    if (showing == _adShowing) return;
    const AppStateKind before = Derived();
    _adShowing = showing;
    if (showing)
        PauseGame();
    else
        ResumeGame();
    Changed(before);
}

void FullScreenAdPause::SetWindowAway(bool away) {
    if (away == _windowAway) return;
    const AppStateKind before = Derived();
    _windowAway = away;
    Changed(before);
    Flush();
}

void FullScreenAdPause::Flush() {
    // A report may open or close an advertisement in turn: what it adds goes out here too.
    while (!_unreported.empty()) {
        const AppStateKind kind = _unreported.front();
        _unreported.erase(_unreported.begin());
        if (_report) _report(kind);
    }
}

void FullScreenAdPause::KeepTimeStopped() {
    if (!_adShowing || !Engine::HasCurrent()) return;
    const float scale = Time::timeScale();
    if (scale == 0.f) return;
    _timeScale = scale;
    Time::SetTimeScale(0.f);
}

void FullScreenAdPause::Changed(AppStateKind before) {
    if (Derived() != before) _unreported.push_back(Derived());
}

void FullScreenAdPause::PauseGame() {
    if (!Engine::HasCurrent()) return;
    _timeScale = Time::timeScale();
    Time::SetTimeScale(0.f);
    AudioSystem::Current().SetPaused(true);
}

void FullScreenAdPause::ResumeGame() {
    if (!Engine::HasCurrent()) return;
    // A time scale set since the last frame's check is the game's wish too.
    const float scale = Time::timeScale();
    Time::SetTimeScale(scale != 0.f ? scale : _timeScale);
    AudioSystem::Current().SetPaused(false);
}

}  // namespace engine::sdk
