/*
 * Pins names to numbers for the enumerations: a name list is walked from 0 and checked both ways,
 * value to name through Name and name to value through Parse. Reordering, inserting or renaming a
 * member therefore fails here. Separate checks cover values and names outside an enumeration.
 */
#include "game/foundation/GameEnum.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace GameEnum;

// Every member in value order, as the animation assets and stored numbers expect them.
template <typename E>
void ExpectMembers(const std::vector<std::string_view>& names) {
    // ASSERT returns from this helper alone, so a wrong count skips the walk for this enumeration
    // and the test still checks the ones after it.
    ASSERT_EQ(Count<E>(), names.size());
    for (std::size_t value = 0; value < names.size(); ++value) {
        const E member = static_cast<E>(value);
        EXPECT_EQ(Name(member), names[value]) << "value " << value;
        EXPECT_EQ(Parse<E>(names[value]), member) << names[value];
    }
}

TEST(GameEnumTest, EveryEnumerationHasItsMembersAtTheirValues) {
    ExpectMembers<ItemType>({"Diamond", "Gold", "Skin", "Box"});
    ExpectMembers<ControllerType>({"Mobile", "Keyboard", "BlueStack"});
    ExpectMembers<BodyType>({"Body", "CardBoard"});
    ExpectMembers<AnimationType>({"Idle", "Run", "Walk", "Attack", "Die", "Grounded", "Throw", "Smile"});
    // Shares Idle and Run with AnimationType at 0 and 1, but parts from it at 2, Cry here and Walk
    // there, so a number cannot be carried from one to the other.
    ExpectMembers<AnimationShowType>({"Idle", "Run", "Cry", "Happy"});
    ExpectMembers<ItemCatchType>({"Catch", "Release"});
    ExpectMembers<SceneType>({"Home", "GamePlay"});
    ExpectMembers<EndGameType>({"Win", "Lose"});
    ExpectMembers<MapType>(
        {"Grimace", "FindDaddy", "Yellow", "Shiba", "Parkour", "Remote", "EventGame", "EventGameChristmas"});
    ExpectMembers<MonsterAttackType>({"FollowTarget", "Patrol"});
    ExpectMembers<ChatBubbleType>({"Player", "Bot"});
    ExpectMembers<BoosterType>({"None", "Magnet", "Speed"});
    ExpectMembers<CatchType>({"Catch", "Release", "Clear"});
    ExpectMembers<DoorType>({"Slide", "Hidden"});
    ExpectMembers<LevelType>({"Loop", "Level", "Action"});
    ExpectMembers<LaunchType>({"VelocityByAngle", "VelocitiesBySpeed"});
    // The numbered dances are not contiguous: Dance0 is 7, Dance1 to Dance3 are 10 to 12 and
    // Dance4 is 14, so adding 1 to Dance0 gives GymSquat.
    ExpectMembers<FamilyAnimType>({"Idle",     "Run",    "Walk",   "Angry",    "Cry",    "Sit",   "Sleep",  "Dance0",
                                   "GymSquat", "Attack", "Dance1", "Dance2",   "Dance3", "Phone", "Dance4", "Kneeling",
                                   "Gym0",     "Gym1",   "Gym2",   "Gym3",     "Gym4",   "Gym5",  "Gym6",   "Gym7",
                                   "Gym8",     "Gym9",   "Gym10",  "Dropping", "Talk"});
    ExpectMembers<FollowType>({"NavMesh", "Sight"});
}

TEST(GameEnumTest, MemberNamesAreAnimationStateNames) {
    static_assert(Name(AnimationType::Grounded) == "Grounded");
    EXPECT_EQ(std::string(Name(FamilyAnimType::Dance0)), "Dance0");
    EXPECT_EQ(static_cast<int>(FamilyAnimType::Talk), 28);
    EXPECT_EQ(static_cast<int>(MapType::EventGame), 6);
}

TEST(GameEnumTest, NoNameForValuesOutsideTheEnumeration) {
    // Box is 3, so 4 is the first value past the end; -1 tries the lower side.
    EXPECT_EQ(Name(static_cast<ItemType>(4)), "");
    EXPECT_EQ(Name(static_cast<ItemType>(-1)), "");
    EXPECT_FALSE(Parse<ItemType>("gold").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(Parse<ItemType>("").has_value());
}

}  // namespace
