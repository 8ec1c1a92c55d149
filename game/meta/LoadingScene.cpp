/*
 * Runs a timed bar and then loads the game scene. Start launches the routine, whose tween writes
 * _ratio, and Update copies that to the bar's horizontal scale each frame.
 */
#include "game/meta/LoadingScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Constants.h"

REGISTER_COMPONENT(LoadingScene, Bar);

namespace {
constexpr float kPause = 0.1f;
constexpr float kFillSeconds = 2.f;
}  // namespace

void LoadingScene::Start() {
    StartRoutine(FillRoutine());
}

void LoadingScene::Update() {
    if (Bar) Bar->transform().SetLocalScale({_ratio, 1.f, 1.f});
}

// The scene loads from the tween's completion, about 2.1 s after Start: 0.1 s pause plus 2 s of
// filling.
engine::Routine LoadingScene::FillRoutine() {
    co_await engine::WaitForSeconds(kPause);
    // the tweens' own default ease
    engine::Tweens::Float(0.f, 1.f, kFillSeconds, [this](float value) { _ratio = value; })
        .SetTarget(*this)
        .OnComplete([] { engine::SceneManager::LoadScene(std::string(Constants::GameScene)); });
}
