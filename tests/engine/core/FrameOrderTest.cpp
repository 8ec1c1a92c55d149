/*
 * Fixes the order in which the engine calls components, routines and systems within a frame, and
 * how that order holds when objects come, go or are switched off. Components and systems append a
 * word to one shared log, and each test compares the whole log or counts entries in it. The
 * expected lists are therefore exact: an added or moved hook call changes them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Shared by all tests in the process, so each one clears it before it creates its engine.
std::vector<std::string> gCalls;

class Recorder : public engine::Component {
public:
    void Awake() override { gCalls.push_back("Awake"); }
    void OnEnable() override { gCalls.push_back("OnEnable"); }
    void Start() override {
        gCalls.push_back("Start");
        // Tick here is the routine below, not the engine's frame. It starts at once, so
        // "routine:begin" is logged directly after "Start".
        StartRoutine(Tick());
    }
    void FixedUpdate() override { gCalls.push_back("FixedUpdate"); }
    void Update() override { gCalls.push_back("Update"); }
    void LateUpdate() override { gCalls.push_back("LateUpdate"); }
    void OnDisable() override { gCalls.push_back("OnDisable"); }
    void OnDestroy() override { gCalls.push_back("OnDestroy"); }

    engine::Routine Tick() {
        gCalls.push_back("routine:begin");
        // The rest runs in the next frame, after the systems' AfterUpdate and before their Tweens.
        co_await engine::NextFrame();
        gCalls.push_back("routine:resumed");
    }
};

class SystemRecorder : public engine::EngineSystem {
public:
    void FixedStep(float) override { gCalls.push_back("physics"); }
    void AfterUpdate(float) override { gCalls.push_back("agents"); }
    void Tweens(float, float) override { gCalls.push_back("tweens"); }
    void Draw() override { gCalls.push_back("draw"); }
};

TEST(FrameOrder, HooksRunInTheDocumentedOrder) {
    gCalls.clear();
    engine::Engine engine;
    SystemRecorder systems;
    engine.AddSystem(systems);
    // The expected order includes "draw", which calls for a frame that is not headless.
    engine.SetHeadless(false);
    engine.RegisterScene("Test", [] { engine::GameObject::Create("thing").AddComponent<Recorder>(); });
    engine.LoadScene("Test");

    engine.Tick(0.02f);  // load + start + one fixed step
    gCalls.push_back("--");
    auto* r = engine::FindObjectOfType<Recorder>();
    ASSERT_NE(r, nullptr);
    engine::Destroy(r->gameObject());
    engine.Tick(0.02f);

    // Destroy is not immediate: the object still goes through the whole second frame, and
    // OnDisable and OnDestroy come after LateUpdate but before drawing.
    const std::vector<std::string> expected = {
        "Awake",  "OnEnable", "Start",           "routine:begin", "FixedUpdate", "physics",     "Update",
        "agents", "tweens",   "LateUpdate",      "draw",          "--",          "FixedUpdate", "physics",
        "Update", "agents",   "routine:resumed", "tweens",        "LateUpdate",  "OnDisable",   "OnDestroy",
        "draw"};
    EXPECT_EQ(gCalls, expected);
}

TEST(FrameOrder, FixedStepsFollowAccumulatedScaledTime) {
    gCalls.clear();
    engine::Engine engine;
    SystemRecorder systems;
    engine.AddSystem(systems);
    // Counts over the whole log, so the numbers below add up from tick to tick.
    auto count = [] { return std::count(gCalls.begin(), gCalls.end(), std::string("physics")); };
    engine.Tick(0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(count(), 2);
    engine.Tick(0.01f);  // reaches 0.02: one more
    EXPECT_EQ(count(), 3);
    engine::Engine::Current().TimeData().timeScale = 0.f;
    // At normal speed 0.1 s would add five steps of 0.02 to the count.
    engine.Tick(0.1f);
    EXPECT_EQ(count(), 3) << "no fixed step while time is stopped";
}

}  // namespace

namespace {

// Logs its Update; on a given frame it creates a newcomer or destroys another object at once.
class Busy : public engine::Component {
public:
    std::string label;
    // Counts this component's own updates, not the engine's frames, so it stands still while the
    // component is off.
    int frame = 0;
    // The frame count is 1 at the first comparison, so -1 means no newcomer.
    int spawnOn = -1;
    engine::GameObject* killOn3 = nullptr;
    void Update() override {
        ++frame;
        // Logged before anything is created or destroyed, so the entry stands even if the rest of
        // the call changes the scene.
        gCalls.push_back(label + std::to_string(frame));
        // The newcomer gets no Update in the pass that creates it: made during "a1", it first logs
        // "late1" at the end of the second frame.
        if (frame == spawnOn) engine::GameObject::Create("late").AddComponent<Busy>().label = "late";
        if (frame == 3 && killOn3) {
            // Takes effect in the middle of the pass, so the third frame reads a3, c3, late2 with
            // no b3. The pointer is cleared because its object is gone.
            engine::DestroyImmediate(*killOn3);
            killOn3 = nullptr;
        }
    }
};

class Quiet : public engine::Component {};  // no per-frame work at all

}  // namespace

// Components without per-frame work are skipped from then on; the others keep creation order
// through objects created and destroyed in the middle of a pass.
TEST(FrameOrder, PerFrameHooksKeepCreationOrderThroughChanges) {
    gCalls.clear();
    engine::Engine engine;
    auto& a = engine::GameObject::Create("a").AddComponent<Busy>();
    a.label = "a";
    a.spawnOn = 1;
    engine::GameObject::Create("q").AddComponent<Quiet>();
    auto& b = engine::GameObject::Create("b").AddComponent<Busy>();
    b.label = "b";
    auto& c = engine::GameObject::Create("c").AddComponent<Busy>();
    c.label = "c";
    a.killOn3 = &b.gameObject();  // b comes after a: it must not run once gone
    // Created before the frames run but given its components only after them. Its Busy logs after
    // "late", so the place comes from when the component was added, not from the age of its
    // object.
    engine::GameObject& quietLater = engine::GameObject::Create("q2");
    engine.RunFrames(4, 0.02f);
    quietLater.AddComponent<Quiet>();
    quietLater.AddComponent<Busy>().label = "d";
    engine.RunFrames(2, 0.02f);

    const std::vector<std::string> expected = {"a1", "b1",    "c1",    "a2", "b2", "c2",    "late1",
                                               "a3", "c3",    "late2", "a4", "c4", "late3", "a5",
                                               "c5", "late4", "d1",    "a6", "c6", "late5", "d2"};
    EXPECT_EQ(gCalls, expected);
}

// A component switched off, or on an object switched off, is not called; back on, it takes its
// place in creation order again.
TEST(FrameOrder, ComponentsSwitchedOffAndOnAgainKeepTheirPlace) {
    gCalls.clear();
    engine::Engine engine;
    auto& a = engine::GameObject::Create("a").AddComponent<Busy>();
    a.label = "a";
    auto& b = engine::GameObject::Create("b").AddComponent<Busy>();
    b.label = "b";
    auto& c = engine::GameObject::Create("c").AddComponent<Busy>();
    c.label = "c";
    engine.RunFrames(1, 0.02f);
    b.SetEnabled(false);
    c.gameObject().SetActive(false);
    engine.RunFrames(2, 0.02f);
    // Switched on in reverse, c before b, to show that the order of switching does not count. The
    // next frame still logs b2 before c2, and both continue from their old counts.
    c.gameObject().SetActive(true);
    b.SetEnabled(true);
    engine.RunFrames(2, 0.02f);

    const std::vector<std::string> expected = {"a1", "b1", "c1", "a2", "a3", "a4", "b2", "c2", "a5", "b3", "c3"};
    EXPECT_EQ(gCalls, expected);
}
