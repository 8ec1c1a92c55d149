/*
 * Plays one level without a person at the controls and reports how it ended, who delivered the
 * items and how fast the simulation ran. Run opens a LevelSession, attaches handlers to the game's
 * callbacks, presses the start button and ticks until a handler has named an outcome or the time
 * limit is reached. The handlers write to locals of Run, and the first outcome written stands.
 * RunSeeds repeats this with consecutive seeds, and ToJson and ToLine turn a result into text.
 */
#include "game/sim/LevelRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/hud/UI_TimerGame.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotCatch.h"
#include "game/opponents/Monster_Base.h"
#include "game/opponents/TableValentine.h"
#include "game/play/GameManager.h"
#include "game/play/LevelPrank.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"
#include "game/play/RagdollBase.h"
#include "game/sim/LevelSession.h"
#include "game/sim/TempFolder.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

// Who handed over what: the target counts each item, the carrier that delivered it says so
// right after with its Clear.
struct DeliveryCount {
    // Items the target has counted but no carrier has claimed yet. If the player hands over 3,
    // this rises to 3, and the player's Clear then moves them to byPlayer and sets it back to 0.
    int pending = 0;
    int byPlayer = 0;
    int byBots = 0;
};

}  // namespace

// Writes `zone` and `level` only on success; on false the caller's values are untouched.
bool LevelRunner::ParseLevelName(const std::string& name, int& zone, int& level) {
    int z = 0, l = 0;
    char tail = 0;
    if (name.rfind("Level_", 0) != 0) return false;
    // The extra %c catches trailing text: "Level_1_2" converts two values, "Level_1_2x" converts
    // three and is refused.
    if (std::sscanf(name.c_str() + 6, "%d_%d%c", &z, &l, &tail) != 2 || z < 0 || l < 0) return false;
    // sscanf is lenient and reads "Level_01_2" as 1 and 2. Building the path back from the numbers
    // accepts only the spelling the game itself uses.
    if (GameManager::LevelPath(z, l) != std::string(GameManager::LevelFolder) + name) return false;
    zone = z;
    level = l;
    return true;
}

LevelRunResult LevelRunner::Run(const LevelRunOptions& options) {
    // Taken before the session is built, so WallMs includes loading the level, while GameSeconds
    // starts only after the start button.
    const auto wallStart = std::chrono::steady_clock::now();
    LevelRunResult result;
    result.Level = options.Level;
    result.Seed = options.Seed;
    // Each return after this point goes through here, so that a failed run also carries its
    // outcome and wall time.
    const auto finish = [&](std::string outcome) {
        result.Outcome = std::move(outcome);
        result.WallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        return result;
    };

    LevelSession session(options);
    if (!session.Ok()) {
        result.Error = session.Error();
        return finish("error");
    }
    // A level that has a Mission is never treated as a prank level, even if a LevelPrank is
    // present.
    const bool prank = LevelPrank::HasInstance() && !Mission::HasInstance();
    result.Kind = prank ? "prank" : TableValentine::HasInstance() ? "valentine" : "hunt";
    // These pointers are null when the level has no such object, and each use below tests for
    // that.
    Mission* mission = Mission::HasInstance() ? &Mission::Instance() : nullptr;
    MissionTarget* target = MissionTarget::HasInstance() ? &MissionTarget::Instance() : nullptr;
    LevelPrank* prankLevel = prank ? &LevelPrank::Instance() : nullptr;
    P_Controller& player = P_Controller::Instance();
    if (mission) result.MaxItem = mission->GetLevelConfig().MaxItem;

    // Empty means the level is still running. Each handler writes only if it is empty, so the
    // first event decides: a death reported after the winning delivery still raises PlayerDeaths
    // but leaves "win" in place.
    std::string outcome;
    DeliveryCount delivered;
    if (target) {
        // The target does not say who delivered, so the item waits in `pending` until a carrier's
        // Clear claims it. This relies on that Clear coming before another carrier's.
        target->CollectItemCallback.Add([&delivered] { ++delivered.pending; });
        target->SuccessCallback.Add([&outcome] {
            if (outcome.empty()) outcome = "win";
        });
    }
    if (prankLevel) {
        prankLevel->WinCallback.Add([&outcome] {
            if (outcome.empty()) outcome = "win";
        });
    }
    if (P_Catch* carrier = player.CharacterCatchItem.Get()) {
        carrier->CatchCallback.Add([&delivered](GameEnum::CatchType type) {
            // Other catch events say nothing about a delivery.
            if (type != GameEnum::CatchType::Clear) return;
            delivered.byPlayer += delivered.pending;
            delivered.pending = 0;
        });
    }
    // Empty lists for a level without a Mission, so that the loops below need no special case.
    // They are named locals because `bots` and `monsters` may refer to them until Run returns.
    const std::vector<engine::Ref<BotAI>> noBots;
    const std::vector<engine::Ref<Monster_Base>> noMonsters;
    const std::vector<engine::Ref<BotAI>>& bots = mission ? mission->Bots() : noBots;
    const std::vector<engine::Ref<Monster_Base>>& monsters = mission ? mission->Monsters() : noMonsters;
    for (const auto& bot : bots) {
        if (!bot || !bot->BotCatch) continue;
        bot->BotCatch->CatchCallback.Add([&delivered](GameEnum::CatchType type) {
            if (type != GameEnum::CatchType::Clear) return;
            delivered.byBots += delivered.pending;
            delivered.pending = 0;
        });
    }
    P_Callback::Instance().PlayerDeathCallback.Add([&outcome, &result] {
        ++result.PlayerDeaths;
        if (outcome.empty()) outcome = "player_died";
    });
    UI_TimerGame::Instance().TimeUpCallback.Add([&outcome] {
        if (outcome.empty()) outcome = "time_up";
    });

    // Puts the game time in front, seven characters wide with two decimals, so the lines of a
    // trace align.
    const auto trace = [&options](const std::string& line) {
        if (options.Trace) options.Trace(fmt::format("{:7.2f} {}", engine::Time::time(), line));
    };
    // Ground position only; the height y is left out.
    const auto where = [](const engine::Transform& t) {
        const glm::vec3 p = t.position();
        return fmt::format("({:.1f}, {:.1f})", p.x, p.z);
    };
    // Distance is measured on the ground plane and inactive objects are skipped. With no candidate
    // the text reads "none at 1000000000.0 m", the starting value of `best`.
    const auto nearestMonster = [&monsters, prank](const glm::vec3& p) {
        std::string name = "none";
        float best = 1e9f;
        const auto consider = [&](const engine::Component& m) {
            if (!m.gameObject().activeInHierarchy()) return;
            const glm::vec3 d = m.transform().position() - p;
            const float dist = std::sqrt(d.x * d.x + d.z * d.z);
            if (dist < best) {
                best = dist;
                name = m.gameObject().name();
            }
        };
        for (const auto& m : monsters) {
            if (m) consider(*m);
        }
        // in a prank level the family stands in for the monsters
        if (prank) {
            for (const RagdollBase* member : engine::FindObjectsOfType<RagdollBase>()) consider(*member);
        }
        return fmt::format("{} at {:.1f} m", name, best);
    };
    // These handlers only write trace lines; the counting above works the same without them.
    if (options.Trace) {
        for (const auto& bot : bots) {
            if (!bot) continue;
            BotAI* ai = bot.Get();
            // Copies the small lambdas and the `ai` pointer into the handler, since the loop's own
            // variables are gone by the time a bot dies.
            bot->DeathCallback.Add([=] {
                trace(fmt::format("bot {} died at {}, nearest monster {}", ai->MyName, where(ai->transform()),
                                  nearestMonster(ai->transform().position())));
            });
            if (bot->BotCatch) {
                bot->BotCatch->CatchCallback.Add([=](GameEnum::CatchType type) {
                    trace(fmt::format("bot {} {} at {}", ai->MyName, GameEnum::Name(type), where(ai->transform())));
                });
            }
        }
        if (P_Catch* carrier = player.CharacterCatchItem.Get()) {
            // `player` is captured by reference because [=] alone would copy the controller object
            // itself instead of following the live one.
            carrier->CatchCallback.Add([=, &player](GameEnum::CatchType type) {
                trace(fmt::format("player {} at {}", GameEnum::Name(type), where(*player.CharacterTransform())));
            });
        }
        P_Callback::Instance().PlayerDeathCallback.Add([=, &player] {
            trace(fmt::format("player died at {}, nearest monster {}", where(*player.CharacterTransform()),
                              nearestMonster(player.CharacterPosition())));
        });
    }

    // Null when the autopilot is switched off; the trace lines below test for that.
    P_Autopilot* pilot = options.Autopilot ? &P_Autopilot::AddTo(player) : nullptr;

    // Pressed only after the handlers are attached, so that events from the very first tick are
    // counted.
    if (!session.TouchToPlay()) {
        result.Error = "the game scene has no touch-to-play button to press";
        return finish("error");
    }

    const double start = engine::Time::time();
    P_Autopilot::Mode lastMode = P_Autopilot::Mode::Idle;
    // The limit is in game seconds, so a slow machine does not make a level time out sooner.
    while (outcome.empty() && engine::Time::time() - start < options.MaxSeconds) {
        session.Tick();
        // the Valentine table's crash begins the win; nothing is counted
        if (outcome.empty() && mission && result.Kind == "valentine" && mission->IsWin()) outcome = "win";
        // A position line on every 30th frame, however short or long the frames are.
        if (options.Trace && engine::Time::frameCount() % 30 == 0) {
            // Falls back to zero speed when there is no character; the vertical part is ignored in
            // the figure printed.
            const glm::vec3 v = player.Character ? player.Character->velocity() : glm::vec3(0.f);
            trace(fmt::format("  player at {} moving {:.1f} m/s{}, nearest monster {}",
                              where(*player.CharacterTransform()), std::sqrt(v.x * v.x + v.z * v.z),
                              pilot ? std::string(" (") + P_Autopilot::ModeName(pilot->CurrentMode()) + ")" : "",
                              nearestMonster(player.CharacterPosition())));
        }
        // One line per change of mode. The comparison starts from Idle, so a pilot that is idle at
        // first is not reported until it does something else.
        if (pilot && options.Trace && pilot->CurrentMode() != lastMode) {
            lastMode = pilot->CurrentMode();
            const glm::vec3 goal = pilot->Goal();
            trace(fmt::format("autopilot {} at {} towards ({:.1f}, {:.1f}), nearest monster {}",
                              P_Autopilot::ModeName(lastMode), where(*player.CharacterTransform()), goal.x, goal.z,
                              nearestMonster(player.CharacterPosition())));
        }
    }
    result.GameSeconds = engine::Time::time() - start;

    // The target's own count. Items still pending when the loop ends are credited to neither the
    // player nor the bots.
    result.Delivered = target ? target->IndexItem() : 0;
    result.ByPlayer = delivered.byPlayer;
    result.ByBots = delivered.byBots;
    for (const auto& bot : bots) {
        // An empty reference counts as a dead bot, so alive and dead together add up to the size
        // of the list.
        if (bot && !bot->IsDeath()) {
            ++result.BotsAlive;
        } else {
            ++result.BotsDead;
        }
    }
    // An empty outcome here means the loop ended on the time limit.
    return finish(outcome.empty() ? "timeout" : outcome);
}

std::vector<LevelRunResult> LevelRunner::RunSeeds(const LevelRunOptions& options, int runs,
                                                  const std::function<void(const LevelRunResult&)>& onResult) {
    std::vector<LevelRunResult> results;
    // Declared outside the loop so that the folder outlives every run that uses its path.
    const TempFolder cache;
    LevelRunOptions each = options;
    // A folder chosen by the caller is kept; otherwise the runs share this one, and later runs can
    // find what earlier ones stored there.
    if (each.NavCacheDir.empty()) each.NavCacheDir = cache.Path();
    for (int i = 0; i < runs; ++i) {
        // Seed 7 with 3 runs gives 7, 8 and 9. The seed is stored in each result, so a single run
        // can be repeated through Run.
        each.Seed = options.Seed + static_cast<std::uint64_t>(i);
        // A run that ends in "error" is kept like the others and does not stop the series.
        results.push_back(Run(each));
        if (onResult) onResult(results.back());
    }
    return results;
}

std::string LevelRunner::ToJson(const LevelRunResult& r) {
    std::string json =
        fmt::format(R"({{"level":"{}","kind":"{}","seed":{},"outcome":"{}","game_seconds":{:.2f},"wall_ms":{:.1f},)"
                    R"("delivered":{},"max_item":{},"by_player":{},"by_bots":{},"bots_alive":{},"bots_dead":{},)"
                    R"("player_deaths":{})",
                    r.Level, r.Kind, r.Seed, r.Outcome, r.GameSeconds, r.WallMs, r.Delivered, r.MaxItem, r.ByPlayer,
                    r.ByBots, r.BotsAlive, r.BotsDead, r.PlayerDeaths);
    // The error member appears only when there is a text; the object is closed after it in either
    // case.
    if (!r.Error.empty()) {
        std::string escaped;
        for (char c : r.Error) {
            if (c == '"' || c == '\\') escaped += '\\';
            escaped += c;
        }
        json += R"(,"error":")" + escaped + "\"";
    }
    return json + "}";
}

std::string LevelRunner::ToLine(const LevelRunResult& r) {
    if (r.Outcome == "error") return fmt::format("{} seed {}: error: {}", r.Level, r.Seed, r.Error);
    // Game time over wall time: 120 game seconds in 4000 ms give 30x. The test avoids dividing by
    // zero for a result that was never timed.
    const double factor = r.WallMs > 0.0 ? r.GameSeconds * 1000.0 / r.WallMs : 0.0;
    // Prank and Valentine levels leave out the delivery and bot figures. A result with an empty
    // kind gets the full line below.
    if (r.Kind != "hunt" && !r.Kind.empty()) {
        return fmt::format("{} ({}) seed {}: {} after {:.1f} game s ({:.0f} ms, {:.0f}x real time); player deaths {}",
                           r.Level, r.Kind, r.Seed, r.Outcome, r.GameSeconds, r.WallMs, factor, r.PlayerDeaths);
    }
    return fmt::format(
        "{} seed {}: {} after {:.1f} game s ({:.0f} ms, {:.0f}x real time); delivered {}/{} (player {}, bots {}); "
        "bots {} alive, {} dead; player deaths {}",
        r.Level, r.Seed, r.Outcome, r.GameSeconds, r.WallMs, factor, r.Delivered, r.MaxItem, r.ByPlayer, r.ByBots,
        r.BotsAlive, r.BotsDead, r.PlayerDeaths);
}
