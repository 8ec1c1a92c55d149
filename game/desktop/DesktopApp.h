#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "game/desktop/DesktopOptions.h"

namespace engine {
class Button;
class DesktopHost;
class Engine;
class GameObject;
}  // namespace engine
class AdOverlay;
class GameBoot;
class P_Controller;

// The desktop game: a window (or an offscreen image) on the desktop host, the game's boot on
// the settings store, then "SplashScene", which goes on to "GameScene": the home menu, behind
// it the current level, played with keyboard and mouse. Space or Enter on the home menu
// touches to play (a tap on the scene's touch-to-play button), and on a first play's tutorial
// confirms it; P pauses. With the autopilot the app puts one on the player, touches to play by
// itself on each level (confirming the tutorial of a first play) and lets it play.
//
// The simulated ad SDKs' advertisements are drawn over the game (AdOverlay) and wait for the
// player to close them, as a phone's test advertisements do; while a full-screen one is up it
// takes every key and click, and the game under it is paused (see SimulatedServices). With
// --ads-test, developer keys put test advertisements on screen (DesktopOptions::Usage).
class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The program: parses the command line, runs, returns the exit status.
    static int Main(int argc, char** argv);

    // Opens the window (offscreen for screenshots), installs the systems, runs the game's boot
    // on the settings store and opens "SplashScene". Throws std::runtime_error when no window
    // or drawing context can be had.
    void Start();
    // Until the window is closed.
    int RunWindowed();
    // The options' frames, then the last one written to the screenshot file.
    int RunScreenshot();

    // Frames of exactly 1/60 s with the app's own work after each, as screenshots run.
    void StepFrames(int frames);

    // The home menu of the game scene is up (nothing has touched to play yet).
    bool HomeMenuShown() const;
    // The touch-to-play button of the home menu, when it is on screen.
    engine::GameObject* TouchToPlayButton() const;
    // Taps the touch-to-play button where the player sees it (through the input, so it goes
    // the way of every pointer); false when it is not on screen.
    bool PressTouchToPlay();
    // The first play's tutorial is up.
    bool TutorialShown() const;
    // Its confirm button, when it is on screen.
    engine::GameObject* TutorialConfirmButton() const;
    // Taps it as PressTouchToPlay taps its button.
    bool PressTutorialConfirm();
    // The game looks with the mouse: playing (not on the home menu, no popup or tutorial up) in
    // the keyboard scheme, with no advertisement over it.
    bool WantsMouseLook() const;
    // A popup of the scene is up.
    bool PopupShown() const;
    // The first start's name prompt is up.
    bool NamePromptShown() const;
    // Pixels per unit of the game's canvas on the current screen.
    float UiScale() const;
    glm::vec2 ScreenSize() const;
    AdOverlay& adOverlay() { return *_adOverlay; }
    GameBoot& boot() { return *_boot; }

    engine::Engine& engine() { return *_engine; }
    engine::DesktopHost& host() { return *_host; }
    const DesktopOptions& options() const { return _options; }

private:
    void AfterFrame();
    // The player found in a new scene: keyboard scheme, and the autopilot when asked for.
    void UseKeyboardScheme();
    // The scene's touch-to-play button.
    engine::Button* MenuPlayButton() const;
    // The button's object when a tap at its centre reaches it.
    static engine::GameObject* OnScreen(engine::Button* button);
    // A tap through the input at the centre of `button` (its finger up a frame later); false
    // for none or while the last tap's finger is still down.
    bool Tap(engine::GameObject* button);
    // The advertisements over the game: drawn, closed by the player, their pause reported.
    void WireAdOverlay();
    void DeveloperAdKeys();
    // The name prompt answered for the player: with the options' name, or with its own proposal
    // under the autopilot; closed at once, so the menu is free this frame.
    void AnswerNamePrompt();

    DesktopOptions _options;
    std::unique_ptr<GameBoot> _boot;
    std::unique_ptr<engine::DesktopHost> _host;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<AdOverlay> _adOverlay;
    engine::Ref<P_Controller> _schemeSet;
    bool _autopilotPressed = false;
    int _touchUp = 0;  // frames until a tap's finger comes up again
};
