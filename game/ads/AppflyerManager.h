#pragma once

#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "game/foundation/MonoBase.h"

// Starts the attribution service and its ad-revenue module at the scene's first frame, and
// receives the install's conversion data.
class AppflyerManager : public Pellan::MonoBase {
public:
    // --- set in the scene; an empty key is taken from the service settings ---
    std::string Key;
    std::string IOSAppID;  // not used on this platform

    void Start() override;
    void OnDestroy() override;

    // The conversion data of the install, once it has arrived.
    const std::map<std::string, std::string>& ConversionData() const { return _conversion; }

private:
    std::map<std::string, std::string> _conversion;
    engine::ListenerId _data = 0;
    engine::ListenerId _failed = 0;
};
