#include "game/foundation/GPSManager.h"

#include <memory>
#include <utility>

#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"

namespace Pellan {

void GPSManager::Authenticate(std::function<void()> callback) {
    engine::sdk::GamesServices* services = engine::sdk::Services::Current().gamesServices;
    if (!services) return;
    // One answer per call: the listener leaves with the first sign-in result, and is skipped
    // if this manager is gone by then.
    auto id = std::make_shared<engine::ListenerId>(0);
    *id = services->SignInCallback.Add(
        Token(), [services, id, callback = std::move(callback)](const engine::sdk::ServiceError& error) {
            services->SignInCallback.Remove(*id);
            if (!error && callback) callback();
        });
    services->Authenticate();
}

}  // namespace Pellan

REGISTER_COMPONENT(Pellan::GPSManager, IsActive, IsAuthenticate, LeaderBoards);
