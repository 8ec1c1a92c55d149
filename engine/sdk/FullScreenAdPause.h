#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/sdk/AppState.h"

namespace engine::sdk {

// What a phone does to a game under a full-screen advertisement: the advertisement is an
// activity of its own, so the game's is paused until it closes. While one shows, game time
// stands still (time scale 0) and all sound is paused; at its close the time scale comes back
// to what it was (or to what game code set while it showed: the consent flow sets it too) and
// the sound resumes. Both happen at once, so the close's own events already run in game time.
//
// The app's state follows as a phone's process-wide notifier reports it: Background while the
// window is away (minimised, or another window has the focus), Foreground once it is back. An
// advertisement is an activity of the game's own process, so it leaves the app in the
// foreground: were it reported as a trip to the background, closing any advertisement would
// bring on the app-open advertisement at once, one advertisement straight after another.
// Every change goes out through `report`, in order: window changes at once (the host tells
// them between frames).
class FullScreenAdPause {
public:
    using Report = std::function<void(AppStateKind)>;

    explicit FullScreenAdPause(Report report) : _report(std::move(report)) {}

    // A full-screen advertisement came on screen (true) or left it (false).
    void SetAdShowing(bool showing);
    // The window went away (true) or came back (false).
    void SetWindowAway(bool away);
    // Sends the changes not reported yet, in the order they happened.
    void Flush();
    // Once a frame: while an advertisement shows, a time scale game code set is taken as the
    // one to come back to, and time is stopped again.
    void KeepTimeStopped();

    bool AdShowing() const { return _adShowing; }
    AppStateKind State() const { return Derived(); }

private:
    AppStateKind Derived() const { return _windowAway ? AppStateKind::Background : AppStateKind::Foreground; }
    void Changed(AppStateKind before);
    void PauseGame();
    void ResumeGame();

    Report _report;
    bool _adShowing = false;
    bool _windowAway = false;
    float _timeScale = 1.f;  // to come back to at the close
    std::vector<AppStateKind> _unreported;
};

}  // namespace engine::sdk
