// A level played twice from one seed, the second time with random draws added somewhere in the
// middle of the run: what every other piece of the level draws, and so what it does, stays as
// it was.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/OwnRandom.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotBody.h"
#include "game/opponents/BotSkin.h"
#include "game/opponents/MonsterWalker.h"
#include "game/opponents/Monster_Base.h"
#include "game/opponents/Skin.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/sim/LevelSession.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

constexpr int kFrames = 60 * 60;
constexpr int kEvery = 10;
// Into the hunt, and still in the waiting room, where the bots draw every few seconds.
constexpr int kExtraFrom = 8 * 60;
constexpr int kExtraInWaitingRoom = 30;

std::string At(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.4f, %.4f, %.4f)", p.x, p.y, p.z);
    return text;
}

// What a run did, piece by piece: one line per sampled frame for every bot and monster, and the
// mission's choices at the start.
struct Played {
    std::vector<std::string> choices;
    std::map<std::string, std::vector<std::string>> pieces;
    std::string player;
    // every monster's patrol points, in the order it chose them
    std::map<std::string, std::vector<std::string>> patrols;
};

// Level_0_1 from `seed` with the autopilot playing; `meddle` runs before every frame, `atEnd` after
// the last one.
Played Play(std::uint64_t seed, const std::function<void(int frame)>& meddle, const std::function<void()>& atEnd = {}) {
    Played played;
    LevelRunOptions options;
    options.Level = "Level_0_1";
    options.Seed = seed;
    LevelSession session(options);
    EXPECT_TRUE(session.Ok()) << session.Error();
    if (!session.Ok()) return played;
    Mission& mission = Mission::Instance();
    P_Controller& player = P_Controller::Instance();
    P_Autopilot::AddTo(player);

    for (const auto& item : mission.SpawnedItems())
        played.choices.push_back("item at " + At(item->transform().position()));
    for (const auto& monster : mission.Monsters()) {
        played.choices.push_back(monster->gameObject().name() + " at " + At(monster->transform().position()));
    }
    for (const auto& bot : mission.Bots()) {
        std::string skin = "none";
        if (BotSkin* skins = bot->gameObject().GetComponent<BotSkin>()) {
            for (const auto& s : skins->SkinList) {
                if (s && s->gameObject().activeSelf()) skin = std::to_string(s->Id);
            }
        }
        played.choices.push_back(bot->gameObject().name() + " is " + bot->MyName + ", skin " + skin);
    }

    session.TouchToPlay();
    for (int frame = 0; frame < kFrames; ++frame) {
        meddle(frame);
        session.Tick();
        for (const auto& monster : mission.Monsters()) {
            auto* walker = dynamic_cast<MonsterWalker*>(monster.Get());
            if (!walker) continue;
            std::vector<std::string>& points = played.patrols[walker->gameObject().name()];
            const std::string next = At(walker->NextPosition());
            if (points.empty() || points.back() != next) points.push_back(next);
        }
        if (frame % kEvery != 0) continue;
        for (const auto& bot : mission.Bots()) {
            if (!bot) continue;
            const ItemBase* target = bot->Target();
            played.pieces[bot->gameObject().name()].push_back(
                std::to_string(frame) + " " + At(bot->transform().position()) + " " +
                (target ? At(target->transform().position()) : "no target") + (bot->IsDeath() ? " dead" : ""));
        }
        for (const auto& monster : mission.Monsters()) {
            if (!monster) continue;
            played.pieces[monster->gameObject().name()].push_back(std::to_string(frame) + " " +
                                                                  At(monster->transform().position()));
        }
        played.player += std::to_string(frame) + " " + At(player.CharacterPosition()) + "\n";
    }
    if (atEnd) atEnd();
    return played;
}

// The first sampled frame at which the two runs of a piece differ, or -1.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) return static_cast<int>(i) * kEvery;
    }
    return -1;
}

class RandomStreamsE2E : public ::testing::Test {
protected:
    engine::LogCapture log;
};

TEST_F(RandomStreamsE2E, DrawsFromTheSharedStreamChangeNothingInALevel) {
    const Played plain = Play(5, [](int) {});
    const Played meddled = Play(5, [](int frame) {
        if (frame < kExtraFrom) return;
        for (int i = 0; i <= frame % 7; ++i) engine::Random::NextUInt();
    });
    ASSERT_FALSE(plain.pieces.empty());
    EXPECT_EQ(meddled.choices, plain.choices);
    EXPECT_EQ(meddled.pieces.size(), plain.pieces.size());
    for (const auto& [name, path] : plain.pieces) {
        const auto it = meddled.pieces.find(name);
        ASSERT_NE(it, meddled.pieces.end()) << name;
        EXPECT_EQ(FirstDifference(path, it->second), -1) << name << " went another way";
    }
    EXPECT_EQ(meddled.player, plain.player);
}

// Whether `stream` is where the stream of `key` in this run comes after some number of draws
// from it: nobody but its owner took numbers from it.
bool OnItsOwnSequence(const engine::RandomStream& stream, const std::string& key) {
    engine::RandomStream own = engine::Random::Stream(key);
    for (int draws = 0; draws < 200000; ++draws, own.NextUInt()) {
        if (own == stream) return true;
    }
    return false;
}

TEST_F(RandomStreamsE2E, DrawsAddedToOneBotLeaveEveryOtherPiecesNumbersAsTheyWere) {
    const auto meddle = [](int frame) {
        if (frame != kExtraInWaitingRoom) return;
        for (const auto& bot : Mission::Instance().Bots()) {
            if (!bot || bot->gameObject().name() != "Bot_3") continue;
            for (int i = 0; i < 3; ++i) bot->Random().NextUInt();
            if (BotBody* body = bot->gameObject().GetComponent<BotBody>()) body->Random().NextUInt();
        }
    };
    const Played plain = Play(5, [](int) {});
    std::vector<std::string> offSequence;
    const Played meddled = Play(5, meddle, [&] {
        // what every other piece has drawn, it drew from its own stream
        for (const auto& bot : Mission::Instance().Bots()) {
            if (!bot || bot->gameObject().name() == "Bot_3") continue;
            const engine::GameObject& go = bot->gameObject();
            if (!OnItsOwnSequence(bot->Random(), Pellan::OwnRandom::Key(go, "BotAI"))) offSequence.push_back(go.name());
            BotBody* body = go.GetComponent<BotBody>();
            if (body && !OnItsOwnSequence(body->Random(), Pellan::OwnRandom::Key(go, "BotBody"))) {
                offSequence.push_back(go.name() + " body");
            }
        }
        for (const auto& monster : Mission::Instance().Monsters()) {
            auto* walker = dynamic_cast<MonsterWalker*>(monster.Get());
            if (walker &&
                !OnItsOwnSequence(walker->Random(), Pellan::OwnRandom::Key(walker->gameObject(), "Monster"))) {
                offSequence.push_back(walker->gameObject().name());
            }
        }
    });
    ASSERT_TRUE(plain.pieces.contains("Bot_3"));
    EXPECT_NE(FirstDifference(plain.pieces.at("Bot_3"), meddled.pieces.at("Bot_3")), -1)
        << "the added draws did not reach the bot";
    EXPECT_TRUE(offSequence.empty()) << offSequence.front() << " drew numbers that were not its own";
    EXPECT_EQ(meddled.choices, plain.choices);

    // The bot now walks elsewhere and the crowd steers the others round it, but a chaser's patrol
    // goes round the level's centre: its points come out as they did, one after the other.
    const std::vector<std::string>& before = plain.patrols.at("Chaser_0");
    const std::vector<std::string>& after = meddled.patrols.at("Chaser_0");
    ASSERT_GE(std::min(before.size(), after.size()), 3u);
    const std::size_t common = std::min(before.size(), after.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + common),
              std::vector<std::string>(before.begin(), before.begin() + common));
}

}  // namespace
