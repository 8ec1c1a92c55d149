#pragma once

#include <string>
#include <utility>

#include "engine/sdk/GamesServices.h"
#include "engine/sdk/SimulatedTimeline.h"

namespace engine::sdk {

// Games services with one local player. A sign-in ends after a delay, successfully unless the
// test says the next one fails (a cancelled or failed sign-in alike).
class SimulatedGamesServices final : public GamesServices {
public:
    struct Settings {
        double signInDelay = 0.5;
        std::string playerId = "local-player";
        std::string playerName = "Player";
    };

    SimulatedGamesServices() : SimulatedGamesServices(Settings{}) {}
    explicit SimulatedGamesServices(Settings settings) : _settings(std::move(settings)) {}

    void Authenticate() override;
    void SignOut() override;
    SignInState State() const override { return _state; }
    std::string PlayerId() const override { return IsAuthenticated() ? _settings.playerId : std::string(); }
    std::string PlayerName() const override { return IsAuthenticated() ? _settings.playerName : std::string(); }

    void Advance(double seconds) { _timeline.Advance(seconds); }

    // Test controls.
    void FailNextSignIn(std::string message) { _nextError = std::move(message); }
    int SignInAttempts() const { return _attempts; }

private:
    Settings _settings;
    SimulatedTimeline _timeline;
    SignInState _state = SignInState::SignedOut;
    ServiceError _nextError;
    int _attempts = 0;
    int _generation = 0;  // a sign-out cancels the sign-in under way
};

}  // namespace engine::sdk
