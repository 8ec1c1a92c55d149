/*
 * Checks how doors react to the start of the game: a sliding door rises, a hidden one is
 * deactivated, and on the Valentine map the door stays as it was. The door has to exist before the
 * level starts, and nothing moves until the game itself is started.
 */
#include "game/opponents/Door.h"

#include "game/foundation/Constants.h"
#include "tests/game/opponents/OpponentsFixture.h"

namespace {

using GameEnum::DoorType;
using zorv::test::OpponentsFixture;

class DoorTest : public OpponentsFixture {
protected:
    Door& MakeDoor(DoorType type) {
        engine::GameObject& go = engine::GameObject::Create("Door");
        go.transform().SetLocalPosition({0, 1, 19});
        Door& door = go.AddComponent<Door>();
        door.Type = type;
        return door;
    }
};

TEST_F(DoorTest, SlidingDoorRisesWhenTheLevelStarts) {
    Door& door = MakeDoor(DoorType::Slide);
    StartLevel();
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 1.f) << "closed until the start";

    mission->StartGame();
    // The door is caught in mid-slide here, strictly between 1 and 9.8; the next 0.3 s bring the
    // total to 0.55 s, by which time it has arrived.
    RunSeconds(0.25f);
    const float halfway = door.transform().localPosition().y;
    EXPECT_GT(halfway, 1.f);
    EXPECT_LT(halfway, 9.8f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 9.8f);
    EXPECT_FLOAT_EQ(door.transform().localPosition().z, 19.f);
    EXPECT_TRUE(door.gameObject().activeSelf());
}

TEST_F(DoorTest, HiddenDoorVanishesWhenTheLevelStarts) {
    Door& door = MakeDoor(DoorType::Hidden);
    StartLevel();
    mission->StartGame();
    EXPECT_FALSE(door.gameObject().activeSelf());
}

TEST_F(DoorTest, ActionLevelsKeepTheDoorShut) {
    Door& door = MakeDoor(DoorType::Hidden);
    StartLevel(0, Constants::MapValentineId);
    mission->StartGame();
    // The wait rules out a door that vanishes late.
    RunSeconds(1.f);
    EXPECT_TRUE(door.gameObject().activeSelf());
}

}  // namespace
