#include "game/sim/autopilot/P_Autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/opponents/Monster_First.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/sim/LevelSession.h"

namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Level_0_0 touched to play, with an autopilot put on the player, switched on or off.
struct Playing {
    engine::LogCapture log;
    LevelSession session;
    P_Autopilot* pilot = nullptr;

    explicit Playing(bool on) : session(Options()) {
        EXPECT_TRUE(session.Ok()) << session.Error();
        pilot = &P_Autopilot::AddTo(P_Controller::Instance());
        pilot->IsOn = on;
        EXPECT_TRUE(session.TouchToPlay()) << "through the start screen's button";
    }
    static LevelRunOptions Options() {
        LevelRunOptions o;
        o.Level = "Level_0_0";
        o.Seed = 3;
        return o;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) session.Tick();
    }
    static glm::vec3 Me() { return P_Controller::Instance().CharacterPosition(); }
};

TEST(P_Autopilot, TheGameSceneCarriesNoneAndAddToPutsOneOnThePlayerOnce) {
    LevelSession session(Playing::Options());
    ASSERT_TRUE(session.Ok()) << session.Error();
    P_Controller& player = P_Controller::Instance();
    EXPECT_EQ(player.gameObject().GetComponent<P_Autopilot>(), nullptr) << "the product's scene plays no one";
    P_Autopilot& pilot = P_Autopilot::AddTo(player);
    EXPECT_TRUE(pilot.IsOn);
    pilot.IsOn = false;
    EXPECT_EQ(&P_Autopilot::AddTo(player), &pilot) << "a second ask finds the one there";
    EXPECT_TRUE(pilot.IsOn);
    EXPECT_EQ(player.gameObject().GetComponents<P_Autopilot>().size(), 1u);
}

TEST(P_Autopilot, SwitchedOffItLeavesThePlayerAlone) {
    Playing p(false);
    const glm::vec3 start = Playing::Me();
    p.Seconds(8);
    EXPECT_EQ(p.pilot->CurrentMode(), P_Autopilot::Mode::Idle);
    EXPECT_LT(Flat(Playing::Me(), start), 0.05f);
}

TEST(P_Autopilot, ItWaitsForTheHuntThenWalksNoFasterThanTheScenesSpeed) {
    Playing p(true);
    const glm::vec3 start = Playing::Me();
    p.Seconds(2);
    EXPECT_LT(Flat(Playing::Me(), start), 0.05f) << "still counting down: the door is shut";

    const float speed = P_Controller::Instance().CurrentSpeed;
    constexpr int kWindow = 30;  // frames; the physics moves the player in steps of 1/50 s
    std::vector<glm::vec3> path{Playing::Me()};
    float walked = 0.f;
    for (int frame = 1; frame <= 20 * 60; ++frame) {
        p.session.Tick();
        path.push_back(Playing::Me());
        const float step = Flat(path[frame], path[frame - 1]);
        // no teleport: at most one physics step of walking a frame
        ASSERT_LE(step, speed * 0.02f * 1.05f) << "frame " << frame;
        // and no speed beyond the scene's, over half a second
        if (frame >= kWindow) {
            ASSERT_LE(Flat(path[frame], path[frame - kWindow]), speed * kWindow / 60.f * 1.02f) << "frame " << frame;
        }
        ASSERT_LE(glm::length(p.pilot->LastInput()), 1.001f) << "a joystick's input is at most 1 long";
        walked += step;
    }
    EXPECT_GT(walked, 20.f) << "it went about its business";
    EXPECT_TRUE(p.log.Errors().empty()) << p.log.Errors().front();
}

TEST(P_Autopilot, AHunterThatComesCloseIsRunFrom) {
    Playing p(true);
    p.Seconds(6);
    Monster_First* hunter = nullptr;
    for (const auto& m : Mission::Instance().Monsters()) {
        if (auto* h = dynamic_cast<Monster_First*>(m.Get())) hunter = h;
    }
    ASSERT_NE(hunter, nullptr);
    // the hunter turns up a little beyond its detection sphere, beside the player
    const glm::vec3 me = Playing::Me();
    hunter->transform().SetPosition(me + glm::vec3(hunter->Radius + 1.f, 0.f, 0.f));
    p.Seconds(0.5f);
    EXPECT_EQ(p.pilot->CurrentMode(), P_Autopilot::Mode::Flee);
    p.Seconds(1.5f);
    EXPECT_FALSE(P_Controller::Instance().IsDeath);
    EXPECT_GT(Flat(Playing::Me(), hunter->transform().position()), hunter->Radius + 1.f) << "it got away";
}

}  // namespace
