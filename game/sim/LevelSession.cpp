#include "game/sim/LevelSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/ui/Button.h"
#include "game/boot/GameBoot.h"
#include "game/foundation/GameContext.h"
#include "game/hud/UI_TimerStart.h"
#include "game/hud/UI_Tutorial.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Controller.h"
#include "game/popups/UI_ButtonTouchToPlay.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"
#include "game/sim/TempFolder.h"

namespace {

namespace fs = std::filesystem;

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
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GameBoot> boot;

    ~Impl() {
        // the scene goes first, while its store and systems are still there
        engine.reset();
        boot.reset();
        host.reset();
    }
};

namespace {
// Start-up may take this long (in frames of the runner) before the game scene is up: the splash
// waits at most 5.2 s for its bar (about 2.5 s on a first start), the consent check stops game
// time for a moment, and an app-open advertisement shown over it closes itself after 5 s.
constexpr int kStartUpFrames = 1500;
}  // namespace

LevelSession::LevelSession(const LevelRunOptions& options) : _impl(std::make_unique<Impl>()) {
    Impl& s = *_impl;
    int zone = 0, level = 0;
    if (!options.FromStoredProgress && !LevelRunner::ParseLevelName(options.Level, zone, level)) {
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

    engine::HeadlessHostSettings settings;
    settings.navCache = options.NavCacheDir.empty() ? dataDir / "navmesh" : options.NavCacheDir;
    s.host = std::make_unique<engine::HeadlessHost>(settings);
    s.engine = std::make_unique<engine::Engine>();
    s.host->Install(*s.engine);

    engine::Random::InitState(options.Seed);
    s.boot = std::make_unique<GameBoot>(dataDir);
    if (!options.FromStoredProgress) SelectLevel(zone, level);
    GameContext::MapId = options.MapId;
    // The game's own start-up: the first scene brings up the outside services (analytics,
    // consent, the region check, advertising) and goes on to the game scene, whose first frame
    // loads the level (the mission places everything).
    s.boot->OpenScenes(*s.engine, GameBoot::FirstScene);
    for (int frame = 0; frame < kStartUpFrames && s.engine->ActiveSceneName() != "GameScene"; ++frame) Tick();
    if (s.engine->ActiveSceneName() != "GameScene") {
        s.error = "the scene 'GameScene' did not load";
    } else if (!P_Controller::HasInstance() || !(LevelPrank::HasInstance() || Mission::HasInstance())) {
        s.error = "level '" + options.Level + "' did not start: no mission or prank level, or no player";
    } else if (Mission::HasInstance() && !MissionTarget::HasInstance() &&
               Mission::Instance().GetLevelConfig().LevelType != GameEnum::LevelType::Action) {
        s.error = "level '" + options.Level + "' did not start: a mission without a delivery target";
    }
}

LevelSession::~LevelSession() = default;

bool LevelSession::Ok() const {
    return _impl->error.empty();
}

const std::string& LevelSession::Error() const {
    return _impl->error;
}

engine::Engine& LevelSession::Engine() {
    return *_impl->engine;
}

void LevelSession::Tick() {
    _impl->engine->Tick(LevelRunner::FrameSeconds);
}

bool LevelSession::TouchToPlay() {
    // The start screen's own button, pressed as a tap on it would.
    if (!UI_ButtonTouchToPlay::HasInstance()) return false;
    engine::Button* button = UI_ButtonTouchToPlay::Instance().gameObject().GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return false;
    button->Click();
    Tick();
    // A first play shows the tutorial over the play interface: confirmed as a player would,
    // by its button, which begins the start countdown (later plays begin it by themselves).
    for (UI_Tutorial* tutorial : engine::FindObjectsOfType<UI_Tutorial>()) {
        engine::Button* confirm = tutorial->IsShown() ? tutorial->ConfirmButton() : nullptr;
        if (confirm && confirm->gameObject().activeInHierarchy() && confirm->IsInteractable()) confirm->Click();
    }
    return true;
}
