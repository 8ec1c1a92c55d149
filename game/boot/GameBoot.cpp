#include "game/boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneDocuments.h"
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
}

GameBoot::~GameBoot() {
    engine::SettingsStore::Install(nullptr);
}

void GameBoot::OpenScenes(engine::Engine& engine, const std::string& scene) {
    ZorvGame::ZorvExecute::IsInit = false;
    engine::SceneDocuments::InstallSceneSource(engine);
    engine.LoadScene(scene);
}
