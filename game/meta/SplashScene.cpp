#include "game/meta/SplashScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsOpenAdsSplashScreen.h"
#include "game/ads/UMP_Admob.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameContext.h"
#include "game/save/ZorvSave.h"

REGISTER_COMPONENT(SplashScene, IsTest, IsTestFull, Bar);

namespace {
constexpr int kTargetFrameRate = 60;
// before the bar begins, and between the bar's end and the scene load
constexpr float kPause = 0.1f;
}  // namespace

void SplashScene::Awake() {
    MonoBase::Awake();
    if (IsTest) engine::Prefs::DeleteAll();
    if (IsTestFull) {
        ZorvSave::InitTest();
    } else {
        ZorvSave::Init();
    }
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    GameContext::IsSplashScreen = true;
}

void SplashScene::Start() {
    AdsOpenAdsSplashScreen::Instance().OpenAdsShowCallback.Add(Token(),
                                                               [this](OpenAdsStatus s) { OnOpenAdsStatus(s); });
    StartRoutine(FillRoutine());
}

void SplashScene::Update() {
    if (Bar) Bar->transform().SetLocalScale({_ratio, 1.f, 1.f});
}

engine::Routine SplashScene::FillRoutine() {
    co_await engine::WaitForSeconds(kPause);
    const float seconds = AdsOpenAdsSplashScreen::Instance().GetTimeAoa();
    _tween = engine::Tweens::Float(0.f, 1.f, seconds, [this](float value) { _ratio = value; })
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(*this)
                 .OnComplete([this] {
                     GameContext::IsSplashScreen = false;
                     StartRoutine(LeaveRoutine());
                 });
}

void SplashScene::OnOpenAdsStatus(OpenAdsStatus status) {
    // a shown, failed or loaded advertisement does not end the splash early
    if (status != OpenAdsStatus::Close) return;
    // paused, the fill never completes and so never leaves a second way
    _tween.Pause();
    _ratio = 1.f;
    GameContext::IsSplashScreen = false;
    StartRoutine(LeaveRoutine());
}

engine::Routine SplashScene::LeaveRoutine() {
    co_await engine::WaitForSeconds(kPause);
    // A late end of the ad SDK's start must not bring up an app-open advertisement any more.
    if (UMP_Admob::HasInstance()) UMP_Admob::Instance().AoAInitCallback.Clear();
    if (_isLoadScene) co_return;
    _isLoadScene = true;
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}
