#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/ads/ServiceSettings.h"

namespace engine {
class Engine;
namespace sdk {
class SimulatedServices;
}
}  // namespace engine

// The game's start-up, one path for every host (the desktop game, the simulator and its save
// inspection, the benchmarks and the tests that start the game): the settings store opened in
// the data folder and installed, the save record's start-up (ZorvSave::Init), then the scene
// documents as the engine's scenes and the first scene, with the outside services (advertising,
// consent, analytics...) chosen here, once: this build has the simulated ones, advanced by the
// engine's frames. It needs no window or engine systems; a host that has them brings them.
//
// The data folder also holds what a tester edits about those services: "services.json" (keys,
// ad units, the simulated services' behaviour; written with the defaults on the first start)
// and "remote-values.json" (the simulated analytics service's server values); the simulated
// analytics and attribution services append what they are sent to "analytics.jsonl" and
// "attribution.jsonl" there.
//
// The first scene's controller runs the record's start-up once more, with its test switches
// (clearing the store, the test profile); run again on the same store it reads the record the
// boot started and grants nothing twice.
//
// The store stays installed while the boot lives: destroy it after the engine, whose objects
// may still write settings as they go.
class GameBoot {
public:
    // The scene a game opens with; it goes on to "GameScene".
    static constexpr const char* FirstScene = "SplashScene";

    // The asked folder, or the player's data folder when none is asked.
    static std::filesystem::path DataDir(const std::filesystem::path& asked);

    // Opens the store in DataDir(dataDir), installs it and runs the record's start-up, then
    // reads (or first writes) the service settings there and installs them. Where the store
    // cannot be opened it lives in memory: the game still runs, keeping nothing (StoreKept is
    // false).
    explicit GameBoot(const std::filesystem::path& dataDir = {});
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataDir; }
    // The store is the file in the data folder, not one in memory.
    bool StoreKept() const { return _kept; }

    // Scene documents become `engine`'s source of scenes, and `scene` loads at its next frame.
    // The scene is a fresh one, so its first name keeper reads the rival names again.
    // The services, built from Settings().Simulated with the remote values of the data folder and
    // their journals there, are installed for game code (engine::sdk::Services::Current()) and
    // advanced by `engine`'s frames.
    void OpenScenes(engine::Engine& engine, const std::string& scene = FirstScene);

    // The service settings read at start-up, installed as ServiceSettings::Current() while the
    // boot lives.
    const ServiceSettings& Settings() const { return _settings; }

    // The simulated services, for tests and the simulator to drive; null before OpenScenes.
    engine::sdk::SimulatedServices* Services() { return _services.get(); }

private:
    std::filesystem::path _dataDir;
    bool _kept = false;
    ServiceSettings _settings;
    std::unique_ptr<engine::sdk::SimulatedServices> _services;
    engine::Engine* _servicesEngine = nullptr;
};
