// zorv-sim: the headless runner. Plays levels, checks content, inspects a save.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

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

void Usage() {
    std::puts(
        "usage: zorv-sim --smoke\n"
        "  --smoke    run the engine's headless smoke scene and print what happened");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        Usage();
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--smoke") return RunSmoke();
    std::fprintf(stderr, "zorv-sim: unknown option '%s'\n", args[0].c_str());
    Usage();
    return 2;
}
