/*
 * Plays sign-in as a delayed answer on the timeline, using a generation number to silence the
 * answer of a sign-in that was cancelled.
 */
#include "engine/sdk/SimulatedGamesServices.h"

namespace engine::sdk {

void SimulatedGamesServices::Authenticate() {
    if (_state == SignInState::SignedIn) {
        _timeline.After(0.0, [this] { SignInCallback(std::nullopt); });
        return;
    }
    if (_state == SignInState::SigningIn) return;  // the sign-in under way answers this call too
    _state = SignInState::SigningIn;
    ++_attempts;
    ServiceError error = std::exchange(_nextError, std::nullopt);
    const int generation = _generation;
    _timeline.After(_settings.signInDelay, [this, error, generation] {
        // Example: the sign-in captured 0 and SignOut raised _generation to 1, so this answer
        // stops here; SignOut has already scheduled the callback for that attempt.
        if (generation != _generation) return;
        _state = error ? SignInState::SignedOut : SignInState::SignedIn;
        SignInCallback(error);
    });
}

void SimulatedGamesServices::SignOut() {
    if (_state == SignInState::SigningIn) {
        ++_generation;
        _timeline.After(0.0, [this] { SignInCallback(std::string("signed out")); });
    }
    _state = SignInState::SignedOut;
}

}  // namespace engine::sdk
