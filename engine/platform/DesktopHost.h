#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Window.h"

namespace engine {

class Engine;
class FramePacer;
class Renderer;
class SdlInput;

struct DesktopHostSettings {
    WindowSettings window;
    // Open the sound device (with the silent driver when there is none).
    bool audioOutput = true;
    // Folder for built navmeshes, so a level's second start skips the build; empty: memory only.
    std::filesystem::path navCache;
};

// What a desktop game needs around the engine: the engine's systems as the headless host
// lists them (HeadlessHost.h), plus the window and its renderer (drawing last, step 9), the
// sound output, SDL's events turned into input, and a frame loop in real time.
//
// The loop pauses while the window is in the background (focus lost or minimised):
// Application::NotifyFocus(false) and NotifyPause(true) go out, and no frame runs, so game
// time, routines and tweens stand still and a held key is let go; the window is only
// repainted. On return NotifyPause(false) and NotifyFocus(true) go out and the time spent
// away does not reach the game. pauseChanged tells both moments to whoever else reports them
// (the outside services' app-state notifiers).
//
// Construct it before the Engine and destroy it after (the engine's objects leave their
// systems as they are destroyed); Install it into the engine.
class DesktopHost {
public:
    explicit DesktopHost(const DesktopHostSettings& settings = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Adds the headless host's systems and the renderer to `engine`, makes it draw and opens
    // the sound output (when the settings ask for it).
    void Install(Engine& engine);

    // Handles every waiting event (while paused, first waits a little for one); false once
    // the player closed the window.
    bool PollEvents();
    // One frame in real time: runs the engine for the time since the last frame and holds
    // the loop to the target frame rate. While paused no frame runs and it returns false.
    bool RunFrame();
    // One frame of exactly `dt` seconds, events not read, no pacing (screenshots, tests).
    void Step(float dt);

    bool Paused() const { return _paused; }
    // Pauses or resumes as focus loss and return do.
    void SetPaused(bool paused);
    // Raised after the Application notifications: true when the loop pauses, false when it resumes.
    Callback<bool> pauseChanged;

    Window& window() { return *_window; }
    Renderer& renderer() { return *_renderer; }
    SdlInput& input() { return *_input; }
    HeadlessHost& systems() { return _systems; }
    AudioSystem& audio() { return _systems.audio(); }
    bool AudioOpen() const { return _audioOpen; }

private:
    void Tick(float dt);
    void HandleWindowEvent(int windowEvent);
    void UpdateScreenSize();

    DesktopHostSettings _settings;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    HeadlessHost _systems;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<FramePacer> _pacer;
    Engine* _engine = nullptr;
    bool _audioOpen = false;
    bool _present = true;
    bool _paused = false;
    bool _minimised = false;
    bool _focusLost = false;
    std::chrono::steady_clock::time_point _lastFrame{};
    bool _clockRunning = false;
};

}  // namespace engine
