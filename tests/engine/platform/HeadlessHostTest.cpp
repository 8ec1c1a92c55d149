/*
 * Checks that the headless host and the desktop host install the same set of systems, and that the
 * two differ in drawing. One helper compares addresses, first through the engine's lookup by type
 * and then through each system's static accessor, so a second instance of a system would fail even
 * if it behaved the same. The desktop host passes through the same helper because its systems()
 * hands out a HeadlessHost.
 */
#include "engine/platform/HeadlessHost.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UI2DSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/platform/DesktopTestRig.h"

namespace engine::test {
namespace {

// Every system of the list is the engine's, and what game code reaches through Current() is
// the host's, not a shared one a first use would install.
void ExpectTheList(Engine& engine, HeadlessHost& host) {
    EXPECT_EQ(engine.FindSystem<PhysicsSystem>(), &host.physics());
    EXPECT_EQ(engine.FindSystem<NavSystem>(), &host.nav());
    EXPECT_EQ(engine.FindSystem<TweenSystem>(), &host.tweens());
    EXPECT_EQ(engine.FindSystem<UIEventSystem>(), &host.uiEvents());
    EXPECT_EQ(engine.FindSystem<UI2DSystem>(), &host.ui2d());
    EXPECT_EQ(engine.FindSystem<InputSystem>(), &host.input());
    EXPECT_EQ(engine.FindSystem<AudioSystem>(), &host.audio());
    EXPECT_EQ(engine.FindSystem<net::WebRequestSystem>(), &host.net());
    EXPECT_EQ(&PhysicsSystem::Current(), &host.physics());
    // Compared as a pointer, like WebRequestSystem::Find() below, while the other accessors give
    // references whose address is taken.
    EXPECT_EQ(NavSystem::Current(), &host.nav());
    EXPECT_EQ(&TweenSystem::Current(), &host.tweens());
    EXPECT_EQ(&UIEventSystem::Current(), &host.uiEvents());
    EXPECT_EQ(&UI2DSystem::Current(), &host.ui2d());
    EXPECT_EQ(&InputSystem::Current(), &host.input());
    EXPECT_EQ(&AudioSystem::Current(), &host.audio());
    EXPECT_EQ(net::WebRequestSystem::Find(), &host.net());
}

TEST(HeadlessHost, InstallsTheWholeListAndTheEngineDrawsNothing) {
    HeadlessHost host;
    Engine engine;
    // Set to the opposite first, so the check after Install proves that Install itself made the
    // engine headless and that it was not merely left that way.
    engine.SetHeadless(false);
    host.Install(engine);
    EXPECT_TRUE(engine.Headless());
    ExpectTheList(engine, host);
    EXPECT_EQ(engine.FindSystem<Renderer>(), nullptr);
    EXPECT_FALSE(host.audio().OutputOpen()) << "headless sound stays logical";
}

using DesktopOnTheList = DesktopTest;

TEST_F(DesktopOnTheList, TheDesktopHostRunsTheSameListAndAddsTheDrawing) {
    ExpectTheList(*_engine, _host->systems());
    EXPECT_EQ(_engine->FindSystem<Renderer>(), &_host->renderer());
    EXPECT_FALSE(_engine->Headless());
}

}  // namespace
}  // namespace engine::test
