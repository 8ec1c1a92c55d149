/*
 * Plays real levels in a headless session with the autopilot on the player, and watches from
 * outside what it does. Most tests build a Playing, which starts the level, and then advance it
 * frame by frame, reading the player's position and the pilot's mode and last input. The hunt
 * tests check waiting, walking speed and fleeing. The prank tests share PlayPrank, which plays
 * until the throw hits and condenses what it saw into a few flags.
 */
#include "game/sim/autopilot/P_Autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/opponents/EnemyPath.h"
#include "game/opponents/Monster_First.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"
#include "game/sim/LevelSession.h"

namespace {

// Height is left out, so that moving up or down never counts as walking.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Level_0_0 touched to play, with an autopilot put on the player, switched on or off.
struct Playing {
    // Declared before the session, so it is made first and destroyed last: errors logged while the
    // level loads are captured too.
    engine::LogCapture log;
    LevelSession session;
    P_Autopilot* pilot = nullptr;

    explicit Playing(bool on, const char* level = "Level_0_0") : session(Options(level)) {
        EXPECT_TRUE(session.Ok()) << session.Error();
        pilot = &P_Autopilot::AddTo(P_Controller::Instance());
        // This has to come after AddTo, which switches the pilot on even when it is already there,
        // and before the touch that starts play.
        pilot->IsOn = on;
        EXPECT_TRUE(session.TouchToPlay()) << "through the start screen's button";
    }
    static LevelRunOptions Options(const char* level = "Level_0_0") {
        LevelRunOptions o;
        o.Level = level;
        // A fixed seed, so that each run of a test starts from the same random numbers.
        o.Seed = 3;
        return o;
    }
    void Seconds(float s) {
        // A tick counts as 1/60 s, so 0.5 s makes 30 ticks and 1.5 s makes 90; a fraction of a
        // tick is dropped.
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
    // The second AddTo has switched it on again, although it was put to false just before.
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
    // The starting position sits at index 0, so path[frame] is where the player stands after that
    // many ticks.
    std::vector<glm::vec3> path{Playing::Me()};
    float walked = 0.f;
    // 1200 frames, or 20 s of play.
    for (int frame = 1; frame <= 20 * 60; ++frame) {
        p.session.Tick();
        path.push_back(Playing::Me());
        // At a speed of 5 one physics step covers 5 * 0.02 = 0.1, and the limit is 0.105. Dividing
        // the speed by 60 would give 0.083 and fail a correct walk, because 50 steps spread over
        // 60 frames leave some frames with a whole step and others with none.
        const float step = Flat(path[frame], path[frame - 1]);
        // no teleport: at most one physics step of walking a frame
        ASSERT_LE(step, speed * 0.02f * 1.05f) << "frame " << frame;
        // and no speed beyond the scene's, over half a second
        if (frame >= kWindow) {
            // At a speed of 5 the limit is 5 * 30 / 60 * 1.02 = 2.55. The distance is taken
            // straight from end to end, so a turn within the window can only make it smaller.
            ASSERT_LE(Flat(path[frame], path[frame - kWindow]), speed * kWindow / 60.f * 1.02f) << "frame " << frame;
        }
        // Guards against a diagonal input of (1, 1), which would be 1.41 long.
        ASSERT_LE(glm::length(p.pilot->LastInput()), 1.001f) << "a joystick's input is at most 1 long";
        // Adds up the way walked rather than the distance from the start, so going out and coming
        // back both count.
        walked += step;
    }
    EXPECT_GT(walked, 20.f) << "it went about its business";
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(p.log.Errors().empty()) << p.log.Errors().front();
}

TEST(P_Autopilot, AHunterThatComesCloseIsRunFrom) {
    Playing p(true);
    p.Seconds(6);
    Monster_First* hunter = nullptr;
    for (const auto& m : Mission::Instance().Monsters()) {
        // Monsters of another type give null from the cast and are skipped; with several hunters
        // the last one is taken.
        if (auto* h = dynamic_cast<Monster_First*>(m.Get())) hunter = h;
    }
    ASSERT_NE(hunter, nullptr);
    // the hunter turns up a little beyond its detection sphere, beside the player
    const glm::vec3 me = Playing::Me();
    // With a radius of 4 the hunter would stand 5 away. The last check asks for more than this
    // same distance, so standing still is not enough if the hunter comes nearer.
    hunter->transform().SetPosition(me + glm::vec3(hunter->Radius + 1.f, 0.f, 0.f));
    p.Seconds(0.5f);
    EXPECT_EQ(p.pilot->CurrentMode(), P_Autopilot::Mode::Flee);
    p.Seconds(1.5f);
    EXPECT_FALSE(P_Controller::Instance().IsDeath);
    EXPECT_GT(Flat(Playing::Me(), hunter->transform().position()), hunter->Radius + 1.f) << "it got away";
}

// Plays a prank level until the throw hits (at most a minute), noting whether any watcher ever
// ran after the player and whether the player was ever a box while the autopilot hid.
struct PrankPlay {
    bool won = false;
    bool chased = false;
    bool hid = false;
    // These two flags start true and one bad frame clears them for good. They also stay true when
    // the situation never comes up, so boxWhileHiding says something only together with hid.
    bool boxWhileHiding = true;
    bool bodyWhileWalking = true;
};

PrankPlay PlayPrank(const char* level) {
    Playing p(true, level);
    PrankPlay out;
    const P_Body* body = P_Controller::Instance().CharacterBody.Get();
    for (int frame = 0; frame < 60 * 60 && !out.won; ++frame) {
        p.session.Tick();
        // Asked after every tick and kept once true, so that even a short chase shows in the
        // result.
        for (const EnemyPath* watcher : engine::FindObjectsOfType<EnemyPath>())
            out.chased = out.chased || watcher->IsFollow();
        const P_Autopilot::Mode mode = p.pilot->CurrentMode();
        if (mode == P_Autopilot::Mode::Hide) {
            out.hid = true;
            out.boxWhileHiding = out.boxWhileHiding && body && body->IsChangeBody();
        } else if (mode == P_Autopilot::Mode::ToClaim || mode == P_Autopilot::Mode::ToFinish) {
            // Frames with the joystick as good as released are left out, because in a box level
            // the player becomes a box when it lets go, even on its way.
            if (glm::length(p.pilot->LastInput()) > 0.1f)
                out.bodyWhileWalking = out.bodyWhileWalking && !body->IsChangeBody();
        }
        out.won = LevelPrank::Instance().IsWin();
    }
    EXPECT_TRUE(p.log.Errors().empty()) << p.log.Errors().front();
    return out;
}

TEST(P_Autopilot, InABoxLevelItWaitsAsABoxWhereTheWatcherLooksAndWalksInItsBody) {
    const PrankPlay play = PlayPrank("Level_0_4");
    EXPECT_TRUE(play.won);
    EXPECT_TRUE(play.hid) << "the watcher's round crosses the way: it had to wait";
    EXPECT_TRUE(play.boxWhileHiding) << "the joystick let go: a box";
    EXPECT_TRUE(play.bodyWhileWalking) << "the joystick held: the body";
    EXPECT_FALSE(play.chased);
}

// Here hid has to stay false, so boxWhileHiding would say nothing and is not checked.
TEST(P_Autopilot, ItFetchesAndThrowsTheItemWithoutBeingSeen) {
    for (const char* level : {"Level_0_9", "Level_0_14"}) {
        SCOPED_TRACE(level);
        const PrankPlay play = PlayPrank(level);
        EXPECT_TRUE(play.won);
        EXPECT_FALSE(play.chased) << "no watcher ever saw the player";
        EXPECT_FALSE(play.hid) << "no box rule here: it waits out of sight in its body";
    }
}

}  // namespace
