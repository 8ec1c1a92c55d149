#include "game/desktop/DesktopApp.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/FakeInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Window.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "game/boot/GameBoot.h"
#include "game/desktop/AdOverlay.h"
#include "game/foundation/PopupBase.h"
#include "game/hud/UI_TimerStart.h"
#include "game/hud/UI_Tutorial.h"
#include "game/meta/PopupInputName.h"
#include "game/play/GameManager.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupPause.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kStartFrameRate = 60;

bool IsSameOrAncestor(const engine::GameObject& ancestor, const engine::GameObject* go) {
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : _options(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // The scene goes first: its objects leave the systems and may still write settings.
    _engine.reset();
    _host.reset();
    _adOverlay.reset();
    _boot.reset();
}

void DesktopApp::Start() {
    const bool offscreen = _options.offscreen || !_options.screenshot.empty();
    if (offscreen) {
        // An image is wanted, not a display: no X server or compositor needed, and no sound.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    const std::filesystem::path dataDir = GameBoot::DataDir(_options.dataDir);

    engine::DesktopHostSettings settings;
    settings.window.title = "Zorv";
    settings.window.width = _options.width;
    settings.window.height = _options.height;
    settings.window.resizable = !offscreen;
    settings.window.fullscreen = _options.fullscreen && !offscreen;
    settings.window.vsync = !offscreen;
    settings.navCache = dataDir / "navmesh";
    _host = std::make_unique<engine::DesktopHost>(settings);
    _engine = std::make_unique<engine::Engine>();
    _host->Install(*_engine);
    _host->input().lookWanted = [this] { return WantsMouseLook(); };

    // A player's every launch plays differently; an image drawn offscreen (tests, the README's
    // pictures) keeps the engine's fixed start seed, so it is the same picture every time.
    if (!offscreen) {
        std::random_device device;
        engine::Random::InitState((static_cast<std::uint64_t>(device()) << 32) ^ device());
    }
    _boot = std::make_unique<GameBoot>(dataDir);
    engine::Application::SetTargetFrameRate(kStartFrameRate);
    _engine->sceneLoaded.push_back([this](const std::string&) {
        UseKeyboardScheme();
        // Each level of the scene's reloads is touched to play anew.
        _autopilotPressed = false;
    });
    _boot->OpenScenes(*_engine);
    WireAdOverlay();
}

void DesktopApp::WireAdOverlay() {
    engine::sdk::SimulatedServices& services = *_boot->Services();
    // A phone's test advertisement waits for the player; only headless runs close them on a timer.
    services.SetShowDuration(0);
    _adOverlay = std::make_unique<AdOverlay>(services);
    _host->renderer().SetOverlay([this](engine::ScreenPainter& painter) { _adOverlay->Draw(painter, UiScale()); });
    engine::SdlInput& input = _host->input();
    input.covered = [this] { return _adOverlay->Covers(); };
    input.coverKey = [this](engine::KeyCode key) { _adOverlay->Key(key); };
    input.coverPointer = [this](glm::vec2 at) { _adOverlay->Click(at, ScreenSize(), UiScale()); };
    // The window going away is the app going to the background, for the services too.
    _host->pauseChanged.Add([&services](bool paused) { services.SetWindowAway(paused); });
}

glm::vec2 DesktopApp::ScreenSize() const {
    return {float(_host->window().DrawableWidth()), float(_host->window().DrawableHeight())};
}

float DesktopApp::UiScale() const {
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
        if (canvas->IsScreenSpace() && canvas->scaleMode == engine::CanvasScaleMode::ScaleWithScreenSize)
            return canvas->ScaleFactor();
    }
    // Scenes without a canvas (the splash) get the game scene's: 1920x1080, matched half by
    // width and half by height.
    const glm::vec2 screen = ScreenSize();
    return std::sqrt(screen.x / 1920.f * (screen.y / 1080.f));
}

void DesktopApp::UseKeyboardScheme() {
    // The desktop build plays with keyboard and mouse whatever the scene was made with.
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    if (!player || player == _schemeSet.Get()) return;
    player->ControllerType = GameEnum::ControllerType::Keyboard;
    if (_options.autopilot) P_Autopilot::AddTo(*player);
    _schemeSet.Reset(player);
}

bool DesktopApp::HomeMenuShown() const {
    GameManager* manager = engine::FindObjectOfType<GameManager>();
    return manager && manager->Menu && manager->Menu->activeInHierarchy();
}

engine::Button* DesktopApp::MenuPlayButton() const {
    if (!UI_ButtonTouchToPlay::HasInstance()) return nullptr;
    return UI_ButtonTouchToPlay::Instance().gameObject().GetComponent<engine::Button>();
}

engine::GameObject* DesktopApp::OnScreen(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return nullptr;
    // On screen means a tap at its centre reaches it, not something drawn over it.
    engine::GameObject& go = button->gameObject();
    const glm::vec2 centre = engine::FakeInput::CenterOf(go);
    return IsSameOrAncestor(go, engine::UIEventSystem::Current().Raycast(centre)) ? &go : nullptr;
}

engine::GameObject* DesktopApp::TouchToPlayButton() const {
    return HomeMenuShown() ? OnScreen(MenuPlayButton()) : nullptr;
}

bool DesktopApp::TutorialShown() const {
    for (const UI_Tutorial* tutorial : engine::FindObjectsOfType<UI_Tutorial>())
        if (tutorial->IsShown()) return true;
    return false;
}

engine::GameObject* DesktopApp::TutorialConfirmButton() const {
    for (const UI_Tutorial* tutorial : engine::FindObjectsOfType<UI_Tutorial>())
        if (tutorial->IsShown())
            if (engine::GameObject* button = OnScreen(tutorial->ConfirmButton())) return button;
    return nullptr;
}

bool DesktopApp::Tap(engine::GameObject* button) {
    // One tap at a time: the last one's finger comes up first.
    if (!button || _touchUp > 0) return false;
    engine::InputSystem& input = engine::InputSystem::Current();
    input.MouseMove(engine::FakeInput::CenterOf(*button), {0.f, 0.f});
    input.MouseButtonDown(engine::MouseButton::Left);
    _touchUp = 1;
    return true;
}

bool DesktopApp::PressTouchToPlay() {
    return Tap(TouchToPlayButton());
}

bool DesktopApp::PressTutorialConfirm() {
    return Tap(TutorialConfirmButton());
}

bool DesktopApp::PopupShown() const {
    for (const Pellan::PopupBase* popup : engine::FindObjectsOfType<Pellan::PopupBase>())
        if (popup->IsShow) return true;
    return false;
}

bool DesktopApp::NamePromptShown() const {
    if (!PopupInputName::HasInstance()) return false;
    const PopupInputName& prompt = PopupInputName::Instance();
    return prompt.PopupBase && prompt.PopupBase->IsShow;
}

void DesktopApp::AnswerNamePrompt() {
    if (!NamePromptShown() || (_options.playerName.empty() && !_options.autopilot)) return;
    PopupInputName& prompt = PopupInputName::Instance();
    if (!_options.playerName.empty() && prompt.InputName) prompt.InputName->SetText(_options.playerName);
    prompt.OnClickConfirm();
    prompt.PopupBase->Exit();
}

bool DesktopApp::WantsMouseLook() const {
    if (_adOverlay && _adOverlay->Covers()) return false;
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    // A popup or the tutorial is answered with the pointer: the cursor is free while one is up.
    return player && player->IsKeyboard() && !HomeMenuShown() && engine::FindObjectOfType<GameManager>() != nullptr &&
           !PopupShown() && !TutorialShown();
}

void DesktopApp::DeveloperAdKeys() {
    using engine::KeyCode;
    using engine::sdk::AdFormat;
    using engine::sdk::SecondAdKind;
    engine::sdk::SimulatedServices& services = *_boot->Services();
    const struct {
        KeyCode key;
        std::function<bool()> show;
    } keys[] = {
        {KeyCode::F1, [&] { return services.ads().ShowTestAd(AdFormat::Interstitial); }},
        {KeyCode::F2, [&] { return services.ads().ShowTestAd(AdFormat::Rewarded); }},
        {KeyCode::F12, [&] { return services.secondAds().ShowTestAd(SecondAdKind::AppOpen); }},
        {KeyCode::Alpha1, [&] { return services.ads().ShowTestAd(AdFormat::Banner); }},
        {KeyCode::Alpha2, [&] { return services.ads().ShowTestAd(AdFormat::MRec); }},
        {KeyCode::Alpha3, [&] { return services.secondAds().ShowTestAd(SecondAdKind::Banner); }},
    };
    for (const auto& k : keys) {
        if (engine::Input::GetKeyDown(k.key) && !k.show()) engine::Log::Info("ads test: another advertisement shows");
    }
}

void DesktopApp::AfterFrame() {
    UseKeyboardScheme();
    if (_touchUp > 0 && --_touchUp == 0) engine::InputSystem::Current().MouseButtonUp(engine::MouseButton::Left);
    AnswerNamePrompt();
    // Under a full-screen advertisement the keys are its own.
    if (_adOverlay->Covers()) return;
    // Enter confirms the name as typed (its first press also ends the edit of the field).
    if (engine::Input::GetKeyDown(engine::KeyCode::Return) && NamePromptShown()) {
        PopupInputName::Instance().OnClickConfirm();
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) || engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        if (HomeMenuShown()) {
            PressTouchToPlay();
        } else {
            PressTutorialConfirm();
        }
    }
    if (_options.adsTest) DeveloperAdKeys();
    // The pause button is out of reach while the mouse looks around: P opens it, and closes it again.
    if (engine::Input::GetKeyDown(engine::KeyCode::P) && !HomeMenuShown() && PopupPause::HasInstance()) {
        PopupPause& pause = PopupPause::Instance();
        if (pause.PopupBase && pause.PopupBase->IsShow) {
            pause.Hide();
        } else if (!PopupShown()) {
            pause.Show();
        }
    }
    if (_options.autopilot && !_autopilotPressed && PressTouchToPlay()) {
        _autopilotPressed = true;
        engine::Log::Info("autopilot: touched to play");
    }
    // A first play's tutorial is confirmed as a player would, which begins the countdown.
    if (_options.autopilot && _autopilotPressed && PressTutorialConfirm())
        engine::Log::Info("autopilot: confirmed the tutorial");
}

void DesktopApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        _host->Step(kStep);
        AfterFrame();
    }
}

int DesktopApp::RunWindowed() {
    while (_host->PollEvents()) {
        if (_host->RunFrame()) AfterFrame();
    }
    return 0;
}

int DesktopApp::RunScreenshot() {
    StepFrames(_options.frames);
    return _host->renderer().SaveScreenshot(_options.screenshot) ? 0 : 1;
}

int DesktopApp::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<DesktopOptions> options = DesktopOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "zorv: %s\n%s\n", error.c_str(), DesktopOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::puts(DesktopOptions::Usage());
        return 0;
    }
    // Without its content the game would open on a black window: stop here and say why.
    if (const std::optional<std::string> missing = engine::Resources::UseContentRoot(options->contentDir)) {
        std::fprintf(stderr, "zorv: %s\n", missing->c_str());
        return 1;
    }
    try {
        DesktopApp app(std::move(*options));
        app.Start();
        return app.options().screenshot.empty() ? app.RunWindowed() : app.RunScreenshot();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorv: %s\n", e.what());
        return 1;
    }
}
