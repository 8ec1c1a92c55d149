#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class AudioSystem;
class Engine;
class EngineSystem;
class InputSystem;
class NavSystem;
class PhysicsSystem;
class TweenSystem;
class UI2DSystem;
class UIEventSystem;
namespace net {
class WebRequestSystem;
}

struct HeadlessHostSettings {
    // Folder for built navmeshes, so a level's second start skips the build; empty: memory only.
    std::filesystem::path navCache;
};

// The engine's systems, the one list of them, for every host: the simulator, the benchmarks
// and the tests run on it as it is; the desktop host adds the window, SDL's input and the
// drawing to it. Nothing here needs a window or a sound device: audio stays logical until a
// host opens its output.
//
// The list, in the order they are added, with each one's place in the frame (Engine::Tick):
//
//   physics      step 3, first of every fixed step (Order -100): steps the Bullet world, then
//                delivers trigger and collision callbacks, so the rest of the step sees where
//                the bodies went.
//   navigation   step 4, after every Update: the crowd moves the agents towards the destinations
//                this frame's Update set. The navmesh is built (or read from the cache) when a
//                level asks for it and dropped when the scene is unloaded.
//   tweens       step 6, after the routines resumed: every tween made before this frame
//                advances in scaled (or real) time, as a routine's wait would count.
//   UI events    no step: pointers are hit-tested and turned into UI events as the input
//                reports them, between frames; pointers and selection are forgotten when the
//                scene is unloaded.
//   UI 2D        step 3, after the physics of each fixed step: the 2D trigger boxes on UI
//                elements report their enters, stays and exits.
//   input        no step: keys, mouse and touches reported between two frames belong to the
//                next frame; pointers go on to the UI events at once.
//   audio        step 4, after navigation: each playing source's state advances in game time,
//                mirrored onto the mixer once a host opened the output.
//   web requests step 4, after audio: libcurl moves every transfer on without waiting, and the
//                finished requests' completions run, so a routine waiting for a request resumes
//                in the same frame's step 5. It reads nothing the others write.
//
// Physics places itself first (Order -100) and the desktop's renderer last (Order 1000, step 9,
// skipped headless); the others run within a step in the list's order. Besides physics and UI 2D
// in step 3, only navigation, audio and web requests share a step (4), in that order, and none
// reads what another does, so a new system's place in the list matters only if it hooks a step.
//
// Construct it before the Engine and destroy it after (the engine's objects leave their
// systems as they are destroyed); Install it into the engine.
class HeadlessHost {
public:
    explicit HeadlessHost(const HeadlessHostSettings& settings = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Adds every system of the list to `engine`, which runs headless (no drawing).
    void Install(Engine& engine);

    PhysicsSystem& physics() { return *_physics; }
    NavSystem& nav() { return *_nav; }
    TweenSystem& tweens() { return *_tweens; }
    UIEventSystem& uiEvents() { return *_uiEvents; }
    UI2DSystem& ui2d() { return *_ui2d; }
    InputSystem& input() { return *_input; }
    AudioSystem& audio() { return *_audio; }
    net::WebRequestSystem& net() { return *_net; }

private:
    std::unique_ptr<PhysicsSystem> _physics;
    std::unique_ptr<NavSystem> _nav;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<UIEventSystem> _uiEvents;
    std::unique_ptr<UI2DSystem> _ui2d;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<net::WebRequestSystem> _net;
};

}  // namespace engine
