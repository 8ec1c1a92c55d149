/*
 * Exercises the simulated sign-in service, which moves between signed out, signing in and signed
 * in. Authenticate starts an attempt, Advance finishes it after the delay, and the callback
 * reports success or the error text. SignOut ends an attempt that is still under way.
 */
#include "engine/sdk/SimulatedGamesServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine::sdk;

struct GamesServicesFixture : ::testing::Test {
    GamesServicesFixture() : services({.signInDelay = 0.5, .playerId = "p-7", .playerName = "Kim"}) {
        services.SignInCallback += [this](ServiceError e) { replies.push_back(e.value_or("ok")); };
    }
    SimulatedGamesServices services;
    std::vector<std::string> replies;
};

TEST_F(GamesServicesFixture, SignInEndsAfterItsDelayAndAnswersEveryWaitOnce) {
    services.Authenticate();
    // A call during sign-in joins the running attempt, so there is one attempt and one reply.
    services.Authenticate();
    EXPECT_EQ(services.State(), SignInState::SigningIn);
    // The configured id stays hidden until sign-in succeeds.
    EXPECT_EQ(services.PlayerId(), "");
    services.Advance(0.5);
    EXPECT_EQ(replies, (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(services.PlayerName(), "Kim");
    EXPECT_EQ(services.SignInAttempts(), 1);

    services.Authenticate();  // already signed in: answered without a new attempt
    services.Advance(0.0);
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(services.SignInAttempts(), 1);
}

TEST_F(GamesServicesFixture, FailedSignInLeavesThePlayerSignedOutAndMayBeRetried) {
    services.FailNextSignIn("cancelled");
    services.Authenticate();
    services.Advance(1.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"cancelled"}));
    EXPECT_EQ(services.State(), SignInState::SignedOut);
    // The failure applied to one attempt only, so this retry succeeds.
    services.Authenticate();
    services.Advance(1.0);
    EXPECT_TRUE(services.IsAuthenticated());
}

TEST_F(GamesServicesFixture, SignOutDuringSignInCancelsIt) {
    services.Authenticate();
    services.Advance(0.2);
    services.SignOut();
    // This runs well past the 0.5 delay, so a cancelled attempt that was still scheduled would add
    // an "ok" reply.
    services.Advance(1.0);
    EXPECT_EQ(replies, (std::vector<std::string>{"signed out"}));
    EXPECT_EQ(services.State(), SignInState::SignedOut);
}

}  // namespace
