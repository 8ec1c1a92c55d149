// zorv-sim: the headless runner. Plays levels, checks content, inspects a save.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/scene/ValidateCommand.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/RunSummary.h"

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

// Start-up on the store in `dir`, then the stored record as the last line.
int RunPrintSave(const std::string& dir) {
    engine::Engine engine;
    engine::SettingsStore::Install(engine::SettingsStore::Open(dir));
    ZorvSave::Init();
    const std::string stored = engine::Prefs::GetString("zorvConfig");
    std::fflush(stderr);
    std::printf("%s\n", stored.c_str());
    engine::SettingsStore::Install(nullptr);
    return 0;
}

// Plays `runs` seeds of a level: one line per run, then (for several runs) the aggregate.
int RunLevels(const LevelRunOptions& options, int runs, bool json, bool verbose) {
    if (!verbose) {
        // the game's own chatter stays out of the report; errors still go to stderr
        engine::Log::SetSink([](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    }
    RunSummary summary;
    LevelRunner::RunSeeds(options, runs, [&](const LevelRunResult& r) {
        summary.Add(r);
        std::printf("%s\n", (json ? LevelRunner::ToJson(r) : LevelRunner::ToLine(r)).c_str());
        std::fflush(stdout);
    });
    if (runs > 1) std::printf("%s\n", (json ? summary.ToJson() : summary.ToLine()).c_str());
    return summary.Count("error") > 0 ? 1 : 0;
}

void Usage() {
    std::puts(
        "usage: zorv-sim --smoke\n"
        "       zorv-sim [--data-dir DIR] --print-save\n"
        "       zorv-sim --validate [--content-dir DIR]\n"
        "       zorv-sim --level Level_0_0 [--seed N] [--autopilot] [--max-seconds S] [--json] [--runs N]\n"
        "                [--data-dir DIR] [--content-dir DIR] [--verbose] [--trace]\n"
        "  --smoke          run the engine's headless smoke scene and print what happened\n"
        "  --data-dir DIR   the folder of the settings store (default: the user's data folder; for\n"
        "                   --level a fresh temporary folder, so a player's progress is never touched)\n"
        "  --print-save     run start-up on the store and print the stored save record as the last line\n"
        "  --validate       load every scene document of the content folder and report the failing ones\n"
        "  --content-dir    the content folder (default: the one found beside the program)\n"
        "  --level NAME     play that level headless until it is won, the time is up or the player dies\n"
        "  --seed N         the random seed of the first run (default 7)\n"
        "  --autopilot      the player plays by itself; without it the player stands still\n"
        "  --max-seconds S  stop a run after S game seconds (default 600)\n"
        "  --runs N         play the seeds N, N+1, ... and print the aggregate last\n"
        "  --json           one JSON object per line instead of text\n"
        "  --verbose        let the game's log lines through\n"
        "  --trace          write the events of each run to stderr (pick-ups, deliveries, deaths, autopilot)");
}

struct Options {
    bool smoke = false;
    bool printSave = false;
    bool validate = false;
    bool json = false;
    bool verbose = false;
    int runs = 1;
    bool level = false;
    LevelRunOptions run;
    std::string dataDir;
    std::string contentDir;
};

// A whole number from `text`, or false.
bool ParseNumber(const std::string& text, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        Usage();
        return args.empty() ? 2 : 0;
    }
    Options opt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--smoke") {
            opt.smoke = true;
        } else if (a == "--print-save") {
            opt.printSave = true;
        } else if (a == "--validate") {
            opt.validate = true;
        } else if (a == "--autopilot") {
            opt.run.Autopilot = true;
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--trace") {
            opt.run.Trace = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
        } else if (a == "--data-dir" || a == "--content-dir" || a == "--level" || a == "--seed" ||
                   a == "--max-seconds" || a == "--runs") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "zorv-sim: %s needs a value\n", a.c_str());
                return 2;
            }
            const std::string& v = args[++i];
            long long n = 0;
            if (a == "--data-dir") {
                opt.dataDir = v;
            } else if (a == "--content-dir") {
                opt.contentDir = v;
            } else if (a == "--level") {
                opt.level = true;
                opt.run.Level = v;
            } else if (a == "--max-seconds") {
                if (!ParseNumber(v, n) || n <= 0) {
                    std::fprintf(stderr, "zorv-sim: --max-seconds needs a positive whole number, not '%s'\n", v.c_str());
                    return 2;
                }
                opt.run.MaxSeconds = static_cast<double>(n);
            } else if (a == "--seed") {
                if (!ParseNumber(v, n) || n < 0) {
                    std::fprintf(stderr, "zorv-sim: --seed needs a whole number from 0, not '%s'\n", v.c_str());
                    return 2;
                }
                opt.run.Seed = static_cast<std::uint64_t>(n);
            } else {
                if (!ParseNumber(v, n) || n < 1 || n > 100000) {
                    std::fprintf(stderr, "zorv-sim: --runs needs a whole number from 1, not '%s'\n", v.c_str());
                    return 2;
                }
                opt.runs = static_cast<int>(n);
            }
        } else {
            std::fprintf(stderr, "zorv-sim: unknown option '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (opt.smoke) return RunSmoke();
    if (opt.validate) {
        const std::filesystem::path dir =
            opt.contentDir.empty() ? engine::Resources::ContentRoot() : std::filesystem::path(opt.contentDir);
        return engine::RunValidate(dir, std::cout);
    }
    if (opt.level) {
        opt.run.DataDir = opt.dataDir;
        opt.run.ContentDir = opt.contentDir;
        return RunLevels(opt.run, opt.runs, opt.json, opt.verbose);
    }
    if (opt.printSave) {
        return RunPrintSave(opt.dataDir.empty() ? engine::SettingsStore::DefaultDataDir().string() : opt.dataDir);
    }
    Usage();
    return 2;
}
