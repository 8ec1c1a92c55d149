// zorv-sim: the headless runner. Plays levels, checks content, inspects a save.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "game/save/ZorvSave.h"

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

void Usage() {
    std::puts(
        "usage: zorv-sim --smoke\n"
        "       zorv-sim [--data-dir DIR] --print-save\n"
        "  --smoke        run the engine's headless smoke scene and print what happened\n"
        "  --data-dir DIR the folder of the settings store (default: the user's data folder)\n"
        "  --print-save   run start-up on the store and print the stored save record as the last line");
}

struct Options {
    bool smoke = false;
    bool printSave = false;
    std::string dataDir;
};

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
        } else if (a == "--data-dir") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "zorv-sim: --data-dir needs a folder\n");
                return 2;
            }
            opt.dataDir = args[++i];
        } else {
            std::fprintf(stderr, "zorv-sim: unknown option '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (opt.smoke) return RunSmoke();
    if (opt.printSave) {
        return RunPrintSave(opt.dataDir.empty() ? engine::SettingsStore::DefaultDataDir().string() : opt.dataDir);
    }
    Usage();
    return 2;
}
