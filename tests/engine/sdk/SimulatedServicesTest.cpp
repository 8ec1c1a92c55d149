/*
 * Checks that simulated services, once installed, are what Services::Current hands out, and that
 * engine ticks alone bring their delayed replies.
 */
#include "engine/sdk/Services.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

using namespace engine::sdk;

TEST(SimulatedServices, InstalledTheyAreTheOnlyServicesGameCodeSeesAndTheFrameMovesThem) {
    engine::Engine engine;
    SimulatedServices simulated(7);
    engine.AddSystem(simulated);
    Services::Install(simulated.View());

    const Services& services = Services::Current();
    ASSERT_EQ(services.ads, &simulated.ads());
    ASSERT_EQ(services.consent, &simulated.consent());
    EXPECT_NE(services.secondAds, nullptr);
    EXPECT_NE(services.analytics, nullptr);
    EXPECT_NE(services.attribution, nullptr);
    EXPECT_NE(services.appState, nullptr);
    EXPECT_NE(services.review, nullptr);
    EXPECT_NE(services.gamesServices, nullptr);

    // a reply that comes later arrives through the frames alone, even with the game's time stopped
    bool initialised = false;
    services.ads->InitializedCallback.Add([&] { initialised = true; });
    services.ads->SetSdkKey("test-key");
    services.ads->Initialize();
    engine::Time::SetTimeScale(0.f);
    // At most 600 frames of 1/60 s, or 10 seconds, so a reply that never comes fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 600 && !initialised; ++frame) engine.Tick(1.f / 60.f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(initialised);

    // The services are destroyed before the engine, being declared after it, so they leave it
    // first. The empty install then drops the global pointers to them.
    engine.RemoveSystem(simulated);
    Services::Install({});
    EXPECT_EQ(Services::Current().ads, nullptr);
}

}  // namespace
