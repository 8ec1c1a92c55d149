/*
 * Declares the game's enumerations and converts their members to and from text at compile time or
 * at run time. Each enumeration has a Names specialization holding its member names in value
 * order; Count, Name and Parse all work from that one array. A change to an enumeration therefore
 * needs the same change, at the same position, in its name list below.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

// The game's shared enumerations. Member names double as animation state, trigger and
// parameter names, so Name() must give back exactly the member's spelling.
namespace GameEnum {

enum class ItemType : std::int32_t { Diamond = 0, Gold = 1, Skin = 2, Box = 3 };
enum class ControllerType : std::int32_t { Mobile = 0, Keyboard = 1, BlueStack = 2 };
enum class BodyType : std::int32_t { Body = 0, CardBoard = 1 };
// Not interchangeable with AnimationShowType by number: Idle and Run agree, but 2 is Walk here and
// Cry there.
enum class AnimationType : std::int32_t {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Attack = 3,
    Die = 4,
    Grounded = 5,
    Throw = 6,
    Smile = 7
};
enum class AnimationShowType : std::int32_t { Idle = 0, Run = 1, Cry = 2, Happy = 3 };
enum class ItemCatchType : std::int32_t { Catch = 0, Release = 1 };
enum class SceneType : std::int32_t { Home = 0, GamePlay = 1 };
enum class EndGameType : std::int32_t { Win = 0, Lose = 1 };
enum class MapType : std::int32_t {
    Grimace = 0,
    FindDaddy = 1,
    Yellow = 2,
    Shiba = 3,
    Parkour = 4,
    Remote = 5,
    EventGame = 6,
    EventGameChristmas = 7,
};
enum class MonsterAttackType : std::int32_t { FollowTarget = 0, Patrol = 1 };
enum class ChatBubbleType : std::int32_t { Player = 0, Bot = 1 };
// None is 0, so a value-initialized BoosterType means no booster.
enum class BoosterType : std::int32_t { None = 0, Magnet = 1, Speed = 2 };
// Shares Catch and Release, with the same values, with ItemCatchType and adds Clear; being scoped
// enumerations, the two do not convert into each other.
enum class CatchType : std::int32_t { Catch = 0, Release = 1, Clear = 2 };
enum class DoorType : std::int32_t { Slide = 0, Hidden = 1 };
enum class LevelType : std::int32_t { Loop = 0, Level = 1, Action = 2 };
enum class LaunchType : std::int32_t { VelocityByAngle = 0, VelocitiesBySpeed = 1 };
// The digit in a name is no offset to rely on. Gym0 to Gym10 run without a break from 16 to 26,
// but Dance0 is 7, Dance1 to Dance3 are 10 to 12 and Dance4 is 14, with Phone between them.
enum class FamilyAnimType : std::int32_t {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Angry = 3,
    Cry = 4,
    Sit = 5,
    Sleep = 6,
    Dance0 = 7,
    GymSquat = 8,
    Attack = 9,
    Dance1 = 10,
    Dance2 = 11,
    Dance3 = 12,
    Phone = 13,
    Dance4 = 14,
    Kneeling = 15,
    Gym0 = 16,
    Gym1 = 17,
    Gym2 = 18,
    Gym3 = 19,
    Gym4 = 20,
    Gym5 = 21,
    Gym6 = 22,
    Gym7 = 23,
    Gym8 = 24,
    Gym9 = 25,
    Gym10 = 26,
    Dropping = 27,
    Talk = 28,
};
enum class FollowType : std::int32_t { NavMesh = 0, Sight = 1 };

// Member names by value. Every enumeration above runs 0, 1, 2, … without gaps, so the
// value is the index.
template <typename E>
struct Names;

// Defines the array for one enumeration; its length comes from the names passed in, so no separate
// count has to be kept.
#define ZORV_GAME_ENUM_NAMES(E, ...)                               \
    template <>                                                    \
    struct Names<E> {                                              \
        static constexpr std::string_view value[] = {__VA_ARGS__}; \
    };

// The order must be that of the values above. The compiler does not compare the two: swapped names
// would give wrong texts, and a member left off the end would get an empty name and not be found
// by Parse.
ZORV_GAME_ENUM_NAMES(ItemType, "Diamond", "Gold", "Skin", "Box")
ZORV_GAME_ENUM_NAMES(ControllerType, "Mobile", "Keyboard", "BlueStack")
ZORV_GAME_ENUM_NAMES(BodyType, "Body", "CardBoard")
ZORV_GAME_ENUM_NAMES(AnimationType, "Idle", "Run", "Walk", "Attack", "Die", "Grounded", "Throw", "Smile")
ZORV_GAME_ENUM_NAMES(AnimationShowType, "Idle", "Run", "Cry", "Happy")
ZORV_GAME_ENUM_NAMES(ItemCatchType, "Catch", "Release")
ZORV_GAME_ENUM_NAMES(SceneType, "Home", "GamePlay")
ZORV_GAME_ENUM_NAMES(EndGameType, "Win", "Lose")
ZORV_GAME_ENUM_NAMES(MapType, "Grimace", "FindDaddy", "Yellow", "Shiba", "Parkour", "Remote", "EventGame",
                     "EventGameChristmas")
ZORV_GAME_ENUM_NAMES(MonsterAttackType, "FollowTarget", "Patrol")
ZORV_GAME_ENUM_NAMES(ChatBubbleType, "Player", "Bot")
ZORV_GAME_ENUM_NAMES(BoosterType, "None", "Magnet", "Speed")
ZORV_GAME_ENUM_NAMES(CatchType, "Catch", "Release", "Clear")
ZORV_GAME_ENUM_NAMES(DoorType, "Slide", "Hidden")
ZORV_GAME_ENUM_NAMES(LevelType, "Loop", "Level", "Action")
ZORV_GAME_ENUM_NAMES(LaunchType, "VelocityByAngle", "VelocitiesBySpeed")
ZORV_GAME_ENUM_NAMES(FamilyAnimType, "Idle", "Run", "Walk", "Angry", "Cry", "Sit", "Sleep", "Dance0", "GymSquat",
                     "Attack", "Dance1", "Dance2", "Dance3", "Phone", "Dance4", "Kneeling", "Gym0", "Gym1", "Gym2",
                     "Gym3", "Gym4", "Gym5", "Gym6", "Gym7", "Gym8", "Gym9", "Gym10", "Dropping", "Talk")
ZORV_GAME_ENUM_NAMES(FollowType, "NavMesh", "Sight")

#undef ZORV_GAME_ENUM_NAMES

// Number of members of E.
template <typename E>
constexpr std::size_t Count() {
    // Counts the names, not the enumerators, which C++ offers no standard way to count here.
    return std::size(Names<E>::value);
}

// The member's name ("Grounded" for AnimationType::Grounded); empty for a value that is no member.
template <typename E>
constexpr std::string_view Name(E value) {
    // An enumeration with a fixed underlying type can hold numbers that are no member, for
    // instance after a cast from stored data. The signed 64-bit index keeps a negative one
    // negative for the test below. AnimationType has 8 names, so 5 gives "Grounded" and 8 gives an
    // empty view.
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(Count<E>())) return {};
    return Names<E>::value[static_cast<std::size_t>(index)];
}

// The member with that exact (case-sensitive) name, if any.
template <typename E>
constexpr std::optional<E> Parse(std::string_view name) {
    // Linear search whose index becomes the value: "Gym10" matches at 26 in FamilyAnimType, while
    // "gym10" matches nothing.
    for (std::size_t i = 0; i < Count<E>(); ++i) {
        if (Names<E>::value[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace GameEnum
