/*
 * Checks how an item is pulled towards the player's target point: in a straight line at constant
 * speed, following the point when it moves, and not at all while the magnet is off, stopped, or
 * the item is carried. Each test places items at a known distance, switches the magnet and
 * compares positions after a set time.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/epsilon.hpp>

#include "game/play/MagnetComponent.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using namespace playtest;

// Compares each axis on its own, so eps bounds the error per axis and not the distance.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class MagnetComponentTest : public PlayFixture {
protected:
    MagnetComponent& MakeItem(const glm::vec3& at) {
        auto& go = engine::GameObject::Create("Item");
        go.transform().SetPosition(at);
        go.AddComponent<ItemBase>();
        return go.AddComponent<MagnetComponent>();
    }
    glm::vec3 TargetPoint() const { return player->TargetPoint->position(); }
};

TEST_F(MagnetComponentTest, AnAttractedItemFliesStraightToTheTargetPointAtItsSpeed) {
    MakePlayer();
    MagnetComponent& magnet = MakeItem(TargetPoint() + glm::vec3(20.f, 0.f, 0.f));
    engine.Tick(kFrame);
    magnet.IsMagnet = true;
    RunSeconds(0.5f);
    // 0.5 s at 15 units per second is 7.5, which leaves 12.5 of the 20.
    EXPECT_TRUE(Near(magnet.transform().position(), TargetPoint() + glm::vec3(12.5f, 0.f, 0.f), 0.05f))
        << "15 units per second on the straight line";
    // The remaining 12.5 units take 0.83 s, so one second is enough to arrive.
    RunSeconds(1.f);
    EXPECT_TRUE(Near(magnet.transform().position(), TargetPoint()));
    player->transform().SetPosition({0.f, 0.f, 3.f});
    // The point moved 3 units, 0.2 s of flight.
    RunSeconds(0.25f);
    EXPECT_TRUE(Near(magnet.transform().position(), TargetPoint())) << "it follows the point when the player moves";
}

TEST_F(MagnetComponentTest, NoPullBeforeTheMagnetAfterStopOrOnceSomeoneHoldsTheItem) {
    MakePlayer();
    const glm::vec3 at = TargetPoint() + glm::vec3(20.f, 0.f, 0.f);
    MagnetComponent& idle = MakeItem(at);
    MagnetComponent& stopped = MakeItem(at);
    MagnetComponent& held = MakeItem(at);
    engine.Tick(kFrame);
    stopped.IsMagnet = true;
    stopped.Stop();
    held.IsMagnet = true;
    carrier->Catch(*held.gameObject().GetComponent<ItemBase>());
    // Read after the catch, since catching puts the item on its carry point.
    const glm::vec3 hanging = held.transform().position();
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(idle.transform().position(), at));
    EXPECT_TRUE(Near(stopped.transform().position(), at));
    EXPECT_TRUE(Near(held.transform().position(), hanging)) << "a carried item stays on its carry point";
}

}  // namespace
