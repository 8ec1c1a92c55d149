/*
 * Brings up what the game needs before its first scene and takes it down again. The constructor
 * installs the store first, since the save record's start-up works from it, then reads and
 * installs the service settings. OpenScenes builds the services from those settings and hands the
 * engine its scene source and scene. The destructor undoes these in reverse, so the store is
 * uninstalled last.
 */
#include "game/boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"

std::filesystem::path GameBoot::DataDir(const std::filesystem::path& asked) {
    return asked.empty() ? engine::SettingsStore::DefaultDataDir() : asked;
}

GameBoot::GameBoot(const std::filesystem::path& dataDir) : _dataDir(DataDir(dataDir)) {
    engine::SettingsStore::Install(engine::SettingsStore::Open(_dataDir));
    _kept = engine::SettingsStore::Current().IsPersistent();
    ZorvSave::Init();
    _settings = ServiceSettings::Load(_dataDir);
    ServiceSettings::Install(_settings);
}

GameBoot::~GameBoot() {
    if (_services) {
        engine::sdk::Services::Install({});
        // an engine that outlived the boot must not step services that are gone
        if (engine::Engine::HasCurrent() && &engine::Engine::Current() == _servicesEngine) {
            _servicesEngine->RemoveSystem(*_services);
        }
    }
    ServiceSettings::Install(ServiceSettings::Defaults());
    engine::SettingsStore::Install(nullptr);
}

void GameBoot::OpenScenes(engine::Engine& engine, const std::string& scene) {
    // A later call only loads another scene: the services, their journals and the engine that
    // steps them stay those of the first call.
    if (!_services) {
        _services = std::make_unique<engine::sdk::SimulatedServices>(_settings.Simulated);
        _services->OpenJournals(_dataDir);
        _services->analytics().SetServerValues(
            engine::sdk::ReadRemoteValuesFile(_dataDir / engine::sdk::kRemoteValuesFile));
        engine.AddSystem(*_services);
        _servicesEngine = &engine;
        engine::sdk::Services::Install(_services->View());
    }
    ZorvGame::ZorvExecute::IsInit = false;
    engine::SceneDocuments::InstallSceneSource(engine);
    engine.LoadScene(scene);
}
