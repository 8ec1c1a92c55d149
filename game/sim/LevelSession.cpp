#include "game/sim/LevelSession.h"

#include <initializer_list>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UI2DSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "game/hud/UI_TimerStart.h"
#include "game/play/GameManager.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Camera.h"
#include "game/play/P_Controller.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"
#include "game/sim/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The engine's systems of a headless run. They are made before the engine and go after it, so
// the scene is torn down while they still exist.
struct Systems {
    explicit Systems(const fs::path& navCache) : nav(navCache) {}
    engine::PhysicsSystem physics;
    engine::NavSystem nav;
    engine::TweenSystem tweens;
    engine::UIEventSystem ui;
    engine::UI2DSystem ui2d;
    engine::AudioSystem audio;  // no output opened: playback stays logical
    engine::InputSystem input;

    void InstallIn(engine::Engine& engine) {
        for (engine::EngineSystem* s : std::initializer_list<engine::EngineSystem*>{
                 &physics, &nav, &tweens, &ui, &ui2d, &audio, &input}) {
            engine.AddSystem(*s);
        }
    }
};

// Puts the save record on the zone and level to play: the game manager loads what the zone
// catalogue says is next.
void SelectLevel(int zone, int level) {
    ZoneData& data = ZoneModels::GetData();
    data.CurrentZoneId = zone;
    if (ZoneOwner* owner = ZoneModels::GetOwner(zone)) {
        owner->LevelId = level;
    } else {
        data.Owners.push_back({zone, level});
    }
    ZorvSave::SaveZorvConfig();
}

}  // namespace

struct LevelSession::Impl {
    std::string error;
    std::unique_ptr<TempFolder> temp;
    std::unique_ptr<Systems> systems;
    std::unique_ptr<engine::Engine> engine;
    bool storeInstalled = false;

    ~Impl() {
        // the scene goes first, while its store and systems are still there
        engine.reset();
        if (storeInstalled) engine::SettingsStore::Install(nullptr);
        systems.reset();
    }
};

LevelSession::LevelSession(const LevelRunOptions& options) : _impl(std::make_unique<Impl>()) {
    Impl& s = *_impl;
    int zone = 0, level = 0;
    if (!LevelRunner::ParseLevelName(options.Level, zone, level)) {
        s.error = "not a level name: '" + options.Level + "' (Level_<zone>_<level>)";
        return;
    }
    fs::path dataDir = options.DataDir;
    if (dataDir.empty()) {
        s.temp = std::make_unique<TempFolder>();
        dataDir = s.temp->Path();
        if (dataDir.empty()) {
            s.error = "cannot make a temporary folder for the settings store";
            return;
        }
    }
    if (!options.ContentDir.empty()) engine::Resources::SetContentRoot(options.ContentDir);

    s.systems = std::make_unique<Systems>(options.NavCacheDir.empty() ? dataDir / "navmesh" : options.NavCacheDir);
    s.engine = std::make_unique<engine::Engine>();
    s.engine->SetHeadless(true);
    s.systems->InstallIn(*s.engine);
    engine::SettingsStore::Install(engine::SettingsStore::Open(dataDir));
    s.storeInstalled = true;

    engine::Random::InitState(options.Seed);
    ZorvSave::LoadZorvConfig();
    ZorvSave::Init();
    SelectLevel(zone, level);
    // The rival names are read once per process by the first name keeper; each session has a
    // fresh scene, so each reads them again.
    ZorvGame::ZorvExecute::IsInit = false;

    engine::SceneDocuments::InstallSceneSource(*s.engine);
    s.engine->LoadScene("GameScene");
    // The scene, the level it loads, and the first frame of both (the mission places everything).
    Tick();
    if (s.engine->ActiveSceneName() != "GameScene") {
        s.error = "the scene 'GameScene' did not load";
    } else if (!Mission::HasInstance() || !MissionTarget::HasInstance() || !P_Controller::HasInstance()) {
        s.error = "level '" + options.Level + "' did not start: no mission, delivery target or player";
    }
}

LevelSession::~LevelSession() = default;

bool LevelSession::Ok() const { return _impl->error.empty(); }

const std::string& LevelSession::Error() const { return _impl->error; }

engine::Engine& LevelSession::Engine() { return *_impl->engine; }

void LevelSession::Tick() { _impl->engine->Tick(LevelRunner::FrameSeconds); }

void LevelSession::TouchToPlay() {
    P_Camera::Instance().Play();
    GameManager::Instance().Play();
    Tick();
    // On a first play the tutorial would be up; its confirm button begins the countdown.
    if (UI_TimerStart::HasInstance()) {
        UI_TimerStart& countdown = UI_TimerStart::Instance();
        if (!countdown.IsCounting() && !countdown.IsDone()) countdown.Begin();
    }
}
