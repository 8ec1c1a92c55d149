// zorv-sim: the headless runner. Plays levels, checks content, inspects a save.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/scene/ValidateCommand.h"
#include "engine/store/SettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/sim/CampaignRunner.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/RunSummary.h"
#include "game/sim/SimOptions.h"

namespace {

// The engine's smoke scene: one component that counts frames and one routine that waits
// a second of game time.
class SmokeProbe : public engine::Component {
public:
    int updates = 0;
    bool routineDone = false;
    void Start() override {
        engine::Log::Info("smoke: Start on '" + name() + "'");
        StartRoutine("wait", WaitASecond());
    }
    void Update() override { ++updates; }
    engine::Routine WaitASecond() {
        engine::Log::Info("smoke: routine waits 1 s of game time");
        co_await engine::WaitForSeconds(1.f);
        routineDone = true;
        engine::Log::Info("smoke: routine resumed at t=" + std::to_string(engine::Time::time()) + " s, frame " +
                          std::to_string(engine::Time::frameCount()));
    }
};

int RunSmoke() {
    engine::Engine engine;
    engine.RegisterScene("Smoke", [] { engine::GameObject::Create("probe").AddComponent<SmokeProbe>(); });
    engine.LoadScene("Smoke");
    const bool done = engine.RunUntil(
        [] {
            auto* p = engine::FindObjectOfType<SmokeProbe>();
            return p && p->routineDone;
        },
        600);
    auto* p = engine::FindObjectOfType<SmokeProbe>();
    std::printf("smoke: scene '%s', %d updates, routine %s\n", engine.ActiveSceneName().c_str(), p ? p->updates : 0,
                done ? "finished" : "did not finish");
    return done ? 0 : 1;
}

// The game's boot on the store in `dir` (the player's data folder when empty), then the stored
// record as the last line.
int RunPrintSave(const std::string& dir) {
    engine::Engine engine;
    bool kept = false;
    std::string folder;
    {
        const GameBoot boot(dir);
        kept = boot.StoreKept();
        folder = boot.DataFolder().string();
        const std::string stored = engine::Prefs::GetString("zorvConfig");
        std::fflush(stderr);
        std::printf("%s\n", stored.c_str());
    }
    // the record printed is what start-up made of it, but nothing of it was kept
    if (!kept)
        std::fprintf(stderr, "zorv-sim: the store in %s could not be opened; this ran in memory\n", folder.c_str());
    return kept ? 0 : 1;
}

// The game's own chatter stays out of the report; errors still go to stderr.
void QuietLog() {
    engine::Log::SetSink([](engine::Log::Level level, std::string_view line) {
        if (level == engine::Log::Level::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
}

// Plays `runs` seeds of a level: one line per run, then (for several runs) the aggregate.
int RunLevels(const LevelRunOptions& options, int runs, bool json, bool verbose) {
    if (!verbose) QuietLog();
    RunSummary summary;
    LevelRunner::RunSeeds(options, runs, [&](const LevelRunResult& r) {
        summary.Add(r);
        std::printf("%s\n", (json ? LevelRunner::ToJson(r) : LevelRunner::ToLine(r)).c_str());
        std::fflush(stdout);
    });
    if (runs > 1) std::printf("%s\n", (json ? summary.ToJson() : summary.ToLine()).c_str());
    return summary.Count("error") > 0 ? 1 : 0;
}

// Plays a campaign: one line per level, then the balances and the progress at the end.
int RunCampaign(const CampaignOptions& options, bool json, bool verbose) {
    if (!verbose) QuietLog();
    const CampaignResult result = CampaignRunner::Run(options, [&](const CampaignLevelResult& level) {
        if (json) {
            std::printf("%s\n", CampaignRunner::ToJson(level, options.Choose).c_str());
        } else {
            std::printf("%-12s %-11s gold %+6d  diamonds %+3d  revives %d  more time %d  %.1f s\n", level.Level.c_str(),
                        level.Outcome.c_str(), level.Gold, level.Diamonds, level.Revives, level.MoreTime,
                        level.GameSeconds);
        }
        std::fflush(stdout);
    });
    if (json) {
        std::printf("%s\n", CampaignRunner::ToJson(result, options.Levels).c_str());
    } else if (result.Error.empty()) {
        std::printf("campaign: %zu levels played, gold %d, diamonds %d, zone %d at level %d\n", result.Levels.size(),
                    result.Gold, result.Diamonds, result.Zone, result.LevelIndex);
    } else {
        std::fprintf(stderr, "zorv-sim: %s\n", result.Error.c_str());
    }
    if (!result.Error.empty()) return 1;
    for (const auto& level : result.Levels)
        if (level.Outcome == "error" || level.Outcome == "timeout") return 1;
    return 0;
}

// Sets the content folder for the commands that read content; false, having said why on
// stderr, when there is none.
bool FindContent(const SimOptions& opt) {
    const std::optional<std::string> missing = engine::Resources::UseContentRoot(opt.ContentDir);
    if (missing) std::fprintf(stderr, "zorv-sim: %s\n", missing->c_str());
    return !missing;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<SimOptions> parsed = SimOptions::Parse(args, error);
    if (!parsed) {
        std::fprintf(stderr, "zorv-sim: %s\n%s\n", error.c_str(), SimOptions::Usage());
        return 2;
    }
    SimOptions opt = *parsed;
    switch (opt.command) {
        case SimOptions::Command::Help:
            std::puts(SimOptions::Usage());
            return 0;
        case SimOptions::Command::Smoke:
            return RunSmoke();
        case SimOptions::Command::Validate:
            if (!FindContent(opt)) return 1;
            return engine::RunValidate(engine::Resources::ContentRoot(), std::cout);
        case SimOptions::Command::Level:
            if (!FindContent(opt)) return 1;
            if (opt.Trace) opt.Run.Trace = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
            opt.Run.DataDir = opt.DataDir;
            opt.Run.ContentDir = opt.ContentDir;
            return RunLevels(opt.Run, opt.Runs, opt.Json, opt.Verbose);
        case SimOptions::Command::Campaign:
            if (!FindContent(opt)) return 1;
            opt.Campaign.DataDir = opt.DataDir;
            opt.Campaign.ContentDir = opt.ContentDir;
            return RunCampaign(opt.Campaign, opt.Json, opt.Verbose);
        case SimOptions::Command::PrintSave:
            return RunPrintSave(opt.DataDir);
    }
    return 2;
}
