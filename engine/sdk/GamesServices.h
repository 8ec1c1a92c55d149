#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/sdk/ServiceError.h"

namespace engine::sdk {

enum class SignInState { SignedOut, SigningIn, SignedIn };

// The platform's games services, as far as the game uses them: signing the player in.
class GamesServices {
public:
    virtual ~GamesServices() = default;

    // Starts signing in unless signed in or already signing in; every wait ends in one
    // SignInCallback (no error when signed in).
    virtual void Authenticate() = 0;
    virtual void SignOut() = 0;
    virtual SignInState State() const = 0;
    bool IsAuthenticated() const { return State() == SignInState::SignedIn; }
    // The signed-in player's id and name; empty when signed out.
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;

    Callback<ServiceError> SignInCallback;
};

}  // namespace engine::sdk
