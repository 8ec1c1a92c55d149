/*
 * Drives sign-in against a simulated games service and counts the callbacks: one for a success,
 * none for a failure and none once the manager has been destroyed. The tests move the simulation
 * on with Advance, which leaves them room to act between the request and its answer.
 */
#include "game/foundation/GPSManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Services.h"
#include "engine/sdk/SimulatedGamesServices.h"

namespace Pellan {

struct GPSManagerTestAccess {
    static void Authenticate(GPSManager& manager, std::function<void()> callback) {
        manager.Authenticate(std::move(callback));
    }
};

namespace {

struct GPSManagerTest : ::testing::Test {
    // The members are built before this body runs, so the manager already exists when the service
    // is installed, and only a later lookup can find it.
    GPSManagerTest() {
        engine::sdk::Services services;
        services.gamesServices = &games;
        engine::sdk::Services::Install(services);
    }
    // Clears the installed pointer while games is still alive, because members are destroyed after
    // this body.
    ~GPSManagerTest() override { engine::sdk::Services::Install({}); }

    engine::sdk::SimulatedGamesServices games;
    engine::Engine engine;
    GPSManager& manager = engine::GameObject::Create("gps").AddComponent<GPSManager>();
};

TEST_F(GPSManagerTest, ASuccessfulSignInCallsBackOnce) {
    int calls = 0;
    GPSManagerTestAccess::Authenticate(manager, [&calls] { ++calls; });
    EXPECT_EQ(games.SignInAttempts(), 1);
    games.Advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(games.IsAuthenticated());
    GPSManagerTestAccess::Authenticate(manager, [] {});  // signed in already: answered at once
    games.Advance(0.1);
    EXPECT_EQ(calls, 1) << "the first call's listener left with its answer";
}

TEST_F(GPSManagerTest, AFailedSignInCallsNothing) {
    int calls = 0;
    games.FailNextSignIn("cancelled");
    GPSManagerTestAccess::Authenticate(manager, [&calls] { ++calls; });
    games.Advance(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(GPSManagerTest, AManagerGoneBeforeTheAnswerIsNotCalledBack) {
    int calls = 0;
    GPSManagerTestAccess::Authenticate(manager, [&calls] { ++calls; });
    engine::Destroy(manager.gameObject());
    // The frame lets the destruction take effect before Advance brings the answer.
    engine.RunFrames(1);
    games.Advance(1.0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Pellan
