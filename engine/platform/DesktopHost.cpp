#include "engine/platform/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Longest wait for an event while paused: the loop still comes round to see a quit.
constexpr int kPausedWaitMs = 100;
}  // namespace

DesktopHost::DesktopHost(const DesktopHostSettings& settings)
    : _settings(settings), _systems(HeadlessHostSettings{settings.navCache}) {
    _window = std::make_unique<Window>(settings.window);
    _renderer = std::make_unique<Renderer>(*_window);
    // Offscreen there is no screen to show the frame on; screenshots read the renderer's own
    // image, and copying it to a surface nobody sees costs milliseconds on a software rasteriser.
    _present = !_window->IsOffscreen();
    _renderer->SetPresent(_present);
    _input = std::make_unique<SdlInput>(*_window);
    // With vsync the display paces the loop unless the game asks for a rate of its own.
    _pacer = std::make_unique<FramePacer>(_window->VSync() ? 0 : 60);
}

DesktopHost::~DesktopHost() {
    _input.reset();
    if (_audioOpen) _systems.audio().CloseOutput();
    Haptics::CloseDevice();
}

void DesktopHost::Install(Engine& engine) {
    _engine = &engine;
    _systems.Install(engine);
    engine.SetHeadless(false);
    engine.AddSystem(*_renderer);
    if (_settings.audioOutput && !_audioOpen) {
        AudioSystem& audio = _systems.audio();
        _audioOpen = audio.OpenOutput();
        Log::Info(_audioOpen ? "sound output on '" + audio.OutputDriver() + "'" : std::string("no sound output"));
    }
    Haptics::OpenDevice();
    UpdateScreenSize();
}

void DesktopHost::UpdateScreenSize() {
    // The UI lays out against the drawn size; tell it before the first frame is drawn so the
    // first pointer events already land where the player sees the elements.
    Canvas::SetScreenSize({float(_window->DrawableWidth()), float(_window->DrawableHeight())});
}

void DesktopHost::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        Application::NotifyFocus(false);
        Application::NotifyPause(true);
    } else {
        Application::NotifyPause(false);
        Application::NotifyFocus(true);
        // The time spent away is not game time.
        _clockRunning = false;
    }
    pauseChanged(paused);
}

void DesktopHost::HandleWindowEvent(int windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focusLost = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimised = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Nothing else repaints a paused window.
            if (_paused && _engine) _renderer->Draw();
            break;
        default:
            break;
    }
}

bool DesktopHost::PollEvents() {
    bool open = true;
    auto handle = [&](const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            open = false;
            return;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.windowID != _window->Id()) return;
        _input->Handle(event);
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window.event);
    };
    SDL_Event event;
    // A paused game has nothing to do but wait for the window to come back (or to repaint).
    if (_paused && SDL_WaitEventTimeout(&event, kPausedWaitMs)) handle(event);
    while (SDL_PollEvent(&event)) handle(event);
    SetPaused(_focusLost || _minimised);
    _input->UpdateCapture();
    return open;
}

bool DesktopHost::RunFrame() {
    if (_paused) return false;
    const auto now = std::chrono::steady_clock::now();
    float dt = 1.f / 60.f;
    if (_clockRunning) dt = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
    _clockRunning = true;
    Tick(dt);
    _pacer->Pace();
    return true;
}

void DesktopHost::Step(float dt) {
    Tick(dt);
}

void DesktopHost::Tick(float dt) {
    _engine->Tick(dt);
    // Unshown frames are never swapped, and nothing else makes the driver draw them: without
    // the wait they pile up as commands (hundreds of megabytes over a long screenshot run).
    if (!_present) _renderer->Finish();
}

}  // namespace engine
