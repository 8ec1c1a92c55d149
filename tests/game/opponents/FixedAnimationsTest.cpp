/*
 * Checks that the names of enumeration members reach the animator unchanged as state, trigger or
 * parameter names. The grimace and the baby take their animation from a Type field once a frame
 * has run, while the bot's animation component is driven by direct calls.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/opponents/BotAnimation.h"
#include "game/opponents/M_BabyAnimation.h"
#include "game/opponents/M_Grimae.h"

namespace {

engine::Animator& AnimatorWith(engine::GameObject& go, std::initializer_list<const char*> states) {
    auto& anim = go.AddComponent<engine::Animator>();
    for (const char* s : states) anim.states.push_back({s, 1.f, true, 1.f});
    return anim;
}

// The member's name is the state, trigger or parameter that is set.
TEST(FixedAnimationsTest, EnumerationMembersNameTheAnimationStates) {
    engine::Engine engine;

    engine::GameObject& grimace = engine::GameObject::Create("Grimace");
    engine::GameObject& model = engine::GameObject::Create("Model");
    // The animator sits on a child and no reference to it is set, so M_Grimae has to find it below
    // its own object; the baby's animator is on the same object.
    model.transform().SetParent(&grimace.transform());
    engine::Animator& grimaceAnim = AnimatorWith(model, {"Idle", "Run"});
    grimace.AddComponent<M_Grimae>().Type = GrimaceAnimationType::Run;

    engine::GameObject& baby = engine::GameObject::Create("Baby");
    engine::Animator& babyAnim =
        AnimatorWith(baby, {"Idle1", "Idle2", "Run1", "Run2", "Cry1", "Cry2", "DownClap", "IdleSit"});
    baby.AddComponent<M_BabyAnimation>().Type = BabyAnimationType::DownClap;

    engine.Tick(1.f / 60.f);
    EXPECT_EQ(grimaceAnim.GetCurrentStateName(), "Run");
    EXPECT_EQ(babyAnim.GetCurrentStateName(), "DownClap");

    engine::GameObject& bot = engine::GameObject::Create("Bot");
    engine::Animator& botAnim = AnimatorWith(bot, {"Idle", "Grounded"});
    BotAnimation& front = bot.AddComponent<BotAnimation>();
    front.Animator = &botAnim;
    front.PlayAnimation(GameEnum::AnimationType::Grounded);
    // Attack and Run are missing from the bot's state list because they are set as a trigger and a
    // bool, which leave the current state at Grounded.
    front.PlayTrigger(GameEnum::AnimationType::Attack);
    front.PlayBool(GameEnum::AnimationType::Run, true);
    EXPECT_EQ(botAnim.GetCurrentStateName(), "Grounded");
    EXPECT_TRUE(botAnim.GetTrigger("Attack"));
    EXPECT_TRUE(botAnim.GetBool("Run"));
}

}  // namespace
