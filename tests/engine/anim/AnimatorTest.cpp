/*
 * Runs an Animator's state machine frame by frame on a real engine and checks which state it is
 * in, how far that state has played and which events it raised. The fixture's Build makes a
 * character with four fixed states and the transitions a test hands it; the test then sets
 * parameters, ticks the engine and reads the result. Setting a parameter changes no state by
 * itself, because transitions are taken during the tick, while Play takes effect at once. The last
 * test loads its controller from document text instead and so brings its own engine.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneDocuments.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorTransition;

// One step at 60 frames a second. RunFrames is called without a step in this suite and counts on
// the same length, so 15 frames are 0.25 s.
constexpr float kFrame = 1.f / 60.f;

// Sets no exit time, so the trigger alone decides. A source named "Any" stands for whichever state
// is current.
AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.condition = AnimatorConditionMode::Trigger;
    t.parameter = std::move(trigger);
    return t;
}

// Borrows the names from OnTrigger, which also sets the Trigger condition, so the mode has to be
// assigned afterwards. The threshold matters only to the comparing modes; the bool cases leave it
// at 0.
AnimatorTransition OnCondition(std::string from, std::string to, AnimatorConditionMode mode, std::string param,
                               float threshold = 0.f) {
    AnimatorTransition t = OnTrigger(std::move(from), std::move(to), std::move(param));
    t.condition = mode;
    t.threshold = threshold;
    return t;
}

// The exit time is a share of the state's length, not seconds: 1 is the end of one pass and 0.5 is
// halfway. The condition keeps its default, so time alone is enough unless the caller adds one.
AnimatorTransition AtExit(std::string from, std::string to, float exitTime) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// A character's controller: looping Idle/Run, one-shot Attack and Die.
struct AnimatorTest : ::testing::Test {
    // Googletest makes a new fixture for each test, so each one starts with an engine of its own.
    engine::Engine engine;
    // Points at the character of the latest Build and is null before the first one. The fixture
    // does not own it.
    engine::Animator* anim = nullptr;

    // A new character each time.
    engine::Animator& Build(std::vector<AnimatorTransition> transitions, std::string defaultState = "") {
        // The batch lasts until Build returns, so the animator wakes with its states, default and
        // transitions in place and a test can read the current state without a tick.
        engine::LifecycleBatch batch;  // as a scene document: fields first, then the wake-up
        anim = &engine::GameObject::Create("Character").AddComponent<engine::Animator>();
        // The fields are name, length in seconds, loop and speed. The order counts: tests reach
        // Run as states[1] and Attack as states[2], and Idle, being first, is where an empty or
        // unknown default leads.
        anim->states = {
            {"Idle", 1.f, true, 1.f}, {"Run", 0.5f, true, 1.f}, {"Attack", 1.f, false, 1.f}, {"Die", 2.f, false, 1.f}};
        anim->defaultState = std::move(defaultState);
        anim->transitions = std::move(transitions);
        return *anim;
    }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOrTheFirst) {
    Build({});
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.f);

    // The default state is read again when the object is enabled, so a change to it shows only
    // after switching the object off and on.
    anim->gameObject().SetActive(false);
    anim->defaultState = "Run";
    anim->gameObject().SetActive(true);
    EXPECT_TRUE(anim->IsInState("Run"));
}

TEST_F(AnimatorTest, ATriggerMovesOnceAndIsConsumed) {
    Build({OnTrigger("Any", "Die", "Die"), OnTrigger("Idle", "Attack", "Attack")});
    anim->SetTrigger("Die");
    EXPECT_TRUE(anim->IsInState("Idle")) << "transitions are taken in the animator's update";
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Die"));
    EXPECT_FALSE(anim->GetTrigger("Die"));

    // Back in Idle the transition from Any to Die could fire again. Three quiet frames show that
    // the first move cleared the trigger.
    anim->Play("Idle");
    engine.RunFrames(3);
    EXPECT_TRUE(anim->IsInState("Idle")) << "the trigger was used up";
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesWaitsUntilOneDoesOrItIsReset) {
    Build({OnTrigger("Idle", "Attack", "Attack")});
    // The only transition starts from Idle, so while Run plays nothing can take the trigger and it
    // stays set from frame to frame.
    anim->Play("Run");
    anim->SetTrigger("Attack");
    engine.RunFrames(3);
    EXPECT_TRUE(anim->IsInState("Run"));
    EXPECT_TRUE(anim->GetTrigger("Attack"));

    // The trigger set several frames earlier is still waiting, so the first tick in Idle takes it.
    anim->Play("Idle");
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Attack"));

    anim->Play("Idle");
    anim->SetTrigger("Attack");
    // Set and reset fall between two ticks, so the animator's update never sees the trigger.
    anim->ResetTrigger("Attack");
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndOnlyRestartsWhenGivenATime) {
    Build({});
    anim->Play("Run");
    EXPECT_TRUE(anim->IsInState("Run"));
    engine.RunFrames(15);  // 0.25 s of a 0.5 s loop
    // 15 frames are 0.25 s, which is half of Run's 0.5 s length.
    EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 1e-3f);

    anim->Play("Run");  // called every frame by chasing monsters: must not freeze the loop
    EXPECT_NEAR(anim->GetNormalizedTime(), 0.5f, 1e-3f);
    anim->Play("Run", 0.f);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.f);
    // The second argument is a share of the state's length too, so Attack begins a quarter of the
    // way in.
    anim->Play("Attack", 0.25f);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateLogsAndKeepsTheCurrentOne) {
    Build({});
    // Created after Build, so it gathers only what Play logs.
    engine::LogCapture log;
    anim->Play("Fly");
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(log.Contains("no state named 'Fly'"));
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheState) {
    Build({AtExit("Attack", "Idle", 1.f)});
    anim->Play("Attack");
    engine.RunFrames(54);  // 0.9 s
    EXPECT_TRUE(anim->IsInState("Attack"));
    // 62 frames are 1.033 s, just past Attack's 1 s, so Idle has had at most about 0.033 s to
    // play. The counts stay clear of frame 60, where float rounding could decide the outcome.
    engine.RunFrames(8);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_LT(anim->GetNormalizedTime(), 0.1f) << "the new state starts from its beginning";
}

TEST_F(AnimatorTest, ExitTimeFollowsSpeedAndTimeScale) {
    Build({AtExit("Attack", "Idle", 1.f)});
    // Attack at double speed under a time scale of 0.5 lasts one real second again: 57 frames
    // reach 0.95 of it and 61 frames reach 1.017.
    anim->states[2].speed = 2.f;
    anim->Play("Attack");
    engine::Time::SetTimeScale(0.5f);
    engine.RunFrames(57);  // 0.95 s real, 0.475 s game, 0.95 of the state
    EXPECT_TRUE(anim->IsInState("Attack"));
    engine.RunFrames(4);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeCombinesWithACondition) {
    AnimatorTransition t = AtExit("Attack", "Run", 0.5f);
    // Both the exit time and the bool must hold. The bool is true from the start, so only time
    // holds the move back: 20 frames give 0.33, below 0.5, and 32 frames give 0.53.
    t.condition = AnimatorConditionMode::If;
    t.parameter = "IsRun";
    Build({t});
    anim->Play("Attack");
    anim->SetBool("IsRun", true);
    engine.RunFrames(20);  // 0.33
    EXPECT_TRUE(anim->IsInState("Attack"));
    engine.RunFrames(12);
    EXPECT_TRUE(anim->IsInState("Run"));
}

TEST_F(AnimatorTest, ParameterConditions) {
    // One row of the table: set puts the parameter on a fresh animator, and moves tells whether a
    // single tick must then lead from Idle to Run.
    struct Case {
        const char* name;
        AnimatorTransition transition;
        std::function<void(engine::Animator&)> set;
        bool moves;
    };
    // Greater is strict, so 0.1 against a threshold of 0.1 does not move. The threshold is a float
    // for integer parameters as well. None of the parameters is declared beforehand; the Set call
    // creates it.
    const std::vector<Case> cases = {
        {"bool true", OnCondition("Idle", "Run", AnimatorConditionMode::If, "IsRun"),
         [](engine::Animator& a) { a.SetBool("IsRun", true); }, true},
        {"bool false", OnCondition("Idle", "Run", AnimatorConditionMode::If, "IsRun"),
         [](engine::Animator& a) { a.SetBool("IsRun", false); }, false},
        {"not bool", OnCondition("Idle", "Run", AnimatorConditionMode::IfNot, "IsRun"),
         [](engine::Animator& a) { a.SetBool("IsRun", false); }, true},
        {"float above", OnCondition("Idle", "Run", AnimatorConditionMode::Greater, "Speed", 0.1f),
         [](engine::Animator& a) { a.SetFloat("Speed", 0.2f); }, true},
        {"float at threshold", OnCondition("Idle", "Run", AnimatorConditionMode::Greater, "Speed", 0.1f),
         [](engine::Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        {"float below", OnCondition("Idle", "Run", AnimatorConditionMode::Less, "Speed", 0.1f),
         [](engine::Animator& a) { a.SetFloat("Speed", -1.f); }, true},
        {"int equals", OnCondition("Idle", "Run", AnimatorConditionMode::Equals, "Mode", 2.f),
         [](engine::Animator& a) { a.SetInteger("Mode", 2); }, true},
        {"int differs", OnCondition("Idle", "Run", AnimatorConditionMode::NotEqual, "Mode", 2.f),
         [](engine::Animator& a) { a.SetInteger("Mode", 2); }, false},
        {"int above", OnCondition("Idle", "Run", AnimatorConditionMode::Greater, "Mode", 2.f),
         [](engine::Animator& a) { a.SetInteger("Mode", 3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new character for each row keeps the parameters of one row out of the next. The
        // earlier characters stay in the engine, but anim points at the newest.
        Build({c.transition});
        c.set(*anim);
        engine.Tick(kFrame);
        EXPECT_EQ(anim->IsInState("Run"), c.moves);
    }
}

TEST_F(AnimatorTest, AnyStateDoesNotRestartTheStateItLeadsTo) {
    Build({OnCondition("Any", "Run", AnimatorConditionMode::If, "IsRun")});
    anim->SetBool("IsRun", true);
    engine.Tick(kFrame);
    ASSERT_TRUE(anim->IsInState("Run"));
    // Nine more frames are 0.15 s, or 0.3 of Run's length. Had the transition fired again each
    // frame, the time would have stayed near 0.
    engine.RunFrames(9);
    EXPECT_GT(anim->GetNormalizedTime(), 0.2f) << "the bool still holds, yet Run keeps playing";

    // Once a transition may lead to its own state, the bool that still holds restarts Run in the
    // next tick. The time reads exactly 0 because the new state does not advance in the tick that
    // enters it.
    anim->transitions[0].canTransitionToSelf = true;
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(anim->GetNormalizedTime(), 0.f);
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndOneTransitionIsTakenAFrame) {
    // An exit time of 0 is due at once, so Idle to Run and Any to Die both qualify in the first
    // tick. Die wins although it is listed last.
    Build({AtExit("Idle", "Run", 0.f), AtExit("Run", "Attack", 0.f), OnTrigger("Any", "Die", "Die")});
    anim->SetTrigger("Die");
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Die"));

    // The trigger is used up, so only the exit times act now. Run to Attack is due as soon as Run
    // begins, yet it takes a second tick.
    anim->Play("Idle");
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Run"));
    engine.Tick(kFrame);
    EXPECT_TRUE(anim->IsInState("Attack"));
}

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsAndHoldsPastTheEndOfAOneShot) {
    Build({});
    anim->Play("Run");
    // Moves the animator by hand, without an engine tick. 1.25 s over a length of 0.5 s gives 2.5:
    // two whole loops and half of the third.
    anim->Advance(1.25f);
    EXPECT_NEAR(anim->GetNormalizedTime(), 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->GetCurrentStateLength(), 0.5f);
    anim->Play("Attack");
    // Attack does not loop and no transition leaves it, so it stays current while its time counts
    // on to 3 times its 1 s length.
    anim->Advance(3.f);
    EXPECT_TRUE(anim->IsInState("Attack"));
    EXPECT_NEAR(anim->GetNormalizedTime(), 3.f, 1e-4f);
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessAskedToKeepTheState) {
    Build({});
    // The fields after the type are the float, integer and bool defaults. Enabling again puts
    // Speed back to 1.5, while IsRun, which only a Set call created, is gone.
    anim->parameters = {{"Speed", engine::AnimatorParameterType::Float, 1.5f, 0, false}};
    anim->Play("Run");
    anim->SetFloat("Speed", 9.f);
    anim->SetBool("IsRun", true);
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(anim->HasParameter("IsRun"));

    anim->keepStateOnDisable = true;
    anim->Play("Run");
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_TRUE(anim->IsInState("Run"));
}

TEST_F(AnimatorTest, ParametersKeepTheirType) {
    Build({});
    engine::LogCapture log;
    anim->SetBool("IsRun", true);
    // SetBool has fixed the type of IsRun, so SetTrigger is refused with one error and the bool
    // keeps its value.
    anim->SetTrigger("IsRun");
    EXPECT_TRUE(anim->GetBool("IsRun"));
    EXPECT_FALSE(anim->GetTrigger("IsRun"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // Reading a parameter that does not exist gives zero or false.
    EXPECT_EQ(anim->GetInteger("Missing"), 0);
    EXPECT_FALSE(anim->GetBool("Missing"));
}

TEST_F(AnimatorTest, TimelineEventsAreRaisedEachPass) {
    Build({});
    // Each event has a state, a point as a share of its length and the name handed to the
    // callback. FootStep at 0.5 of Run comes at 0.25 s and again at 0.75 s.
    anim->events = {{"Run", 0.5f, "FootStep"}, {"Attack", 0.f, "Swing"}, {"Attack", 0.6f, "Hit"}};
    std::vector<std::string> raised;
    anim->AnimationEventCallback.Add([&raised](const std::string& f) { raised.push_back(f); });

    anim->Play("Run");
    engine.RunFrames(60);  // 1 s: two loops of 0.5 s
    EXPECT_EQ(raised, (std::vector<std::string>{"FootStep", "FootStep"}));

    raised.clear();
    anim->Play("Attack");
    // Two seconds is twice Attack's length, so a one-shot that wrapped round would raise its marks
    // again. Swing shows that a mark at 0 counts when the state starts right on it.
    engine.RunFrames(120);
    EXPECT_EQ(raised, (std::vector<std::string>{"Swing", "Hit"})) << "a one-shot passes its marks once";
}

TEST_F(AnimatorTest, BadContentIsReportedWhenTheAnimatorWakes) {
    // Must exist before Build, because the errors are logged when the animator wakes inside it.
    engine::LogCapture log;
    // Has neither a condition nor an exit time, so nothing could ever make it fire.
    AnimatorTransition never;
    never.from = "Idle";
    never.to = "Run";
    Build({OnTrigger("Nowhere", "Idle", "Go"), OnTrigger("Any", "Fly", "Go"), never, AtExit("Idle", "Run", 1.f)},
          "Swim");
    // One error each for the unknown source Nowhere, the unknown target Fly, the transition that
    // cannot fire and the unknown default Swim. The last transition is valid and adds none.
    EXPECT_EQ(log.Errors().size(), 4u);
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(anim->IsInState("Idle")) << "an unknown default state falls back to the first";
}

TEST_F(AnimatorTest, ACopyCarriesTheWholeStateMachine) {
    Build({OnTrigger("Any", "Die", "Die")}, "Run");
    anim->events = {{"Run", 0.5f, "FootStep"}};
    anim->parameters = {{"IsRun", engine::AnimatorParameterType::Bool, 0.f, 0, true}};
    // The copy wakes on its own from the copied definitions: it starts in the default state Run
    // and takes the declared true for IsRun, although that was added after the original woke.
    auto& copy = *engine::Instantiate(anim->gameObject()).GetComponent<engine::Animator>();
    EXPECT_EQ(copy.states.size(), 4u);
    EXPECT_EQ(copy.states[1].length, 0.5f);
    EXPECT_FALSE(copy.states[2].loop);
    ASSERT_EQ(copy.transitions.size(), 1u);
    EXPECT_EQ(copy.transitions[0].condition, AnimatorConditionMode::Trigger);
    EXPECT_EQ(copy.transitions[0].parameter, "Die");
    EXPECT_TRUE(copy.IsInState("Run"));
    EXPECT_TRUE(copy.GetBool("IsRun"));
    EXPECT_EQ(copy.events.size(), 1u);
}

}  // namespace

namespace {

// How content declares a controller: enums by member name, "Any" as the default source.
TEST(AnimatorDocument, AControllerDeclaredInADocumentRuns) {
    engine::Engine engine;
    // What the text leaves out takes a default: the first transition has no source and so starts
    // from any state, and Idle has no length. The trigger Dead is not among the declared
    // parameters and comes into being when it is set.
    auto loaded = engine::SceneDocuments::LoadDocumentText(R"({
        "name": "Bot",
        "components": {"Animator": {
            "states": [{"name": "Idle"}, {"name": "Run", "length": 0.5}, {"name": "Dead", "loop": false}],
            "parameters": [{"name": "IsRun", "type": "Bool"}],
            "transitions": [
                {"to": "Dead", "condition": "Trigger", "parameter": "Dead"},
                {"from": "Idle", "to": "Run", "condition": "If", "parameter": "IsRun"},
                {"from": "Run", "to": "Idle", "condition": "IfNot", "parameter": "IsRun"}
            ]
        }, "ParticleSystem": {"duration": 1.5, "loop": false}}
    })",
                                                           "test/Bot");
    // Has to stop the test on failure, since the next line reads the loaded objects.
    ASSERT_TRUE(loaded.ok()) << loaded.error().ToString();
    auto& anim = *loaded.value()[0]->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim.IsInState("Idle"));
    anim.SetBool("IsRun", true);
    engine.Tick(kFrame);
    EXPECT_TRUE(anim.IsInState("Run"));
    anim.SetTrigger("Dead");
    engine.Tick(kFrame);
    EXPECT_TRUE(anim.IsInState("Dead"));

    // Sits on the same object as the animator. The text does not mention playing on wake, so this
    // also shows that it is on by default; two frames are far less than the 1.5 s duration.
    auto& ps = *loaded.value()[0]->GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(ps.duration, 1.5f);
    EXPECT_TRUE(ps.isPlaying());
}

}  // namespace
