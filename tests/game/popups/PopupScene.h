#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/AdsBackFillAdmob.h"
#include "game/ads/AdsBannerAdmob.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsShow.h"
#include "game/ads/FirebaseExecute.h"
#include "game/foundation/GameContext.h"
#include "game/hud/UI_Hud.h"
#include "game/popups/PopupLose.h"
#include "game/popups/PopupPause.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupTimeUp.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameModels.h"
#include "game/save/ZoneModels.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace popuptest {

// The game scene's pieces the popups work with: the currency displays and labels, the level
// timer, a player, and every popup as the game scene places them (the committed prefabs), on a
// canvas laid out like the game's.
inline constexpr std::string_view kSceneDocument = R"({"objects": [
  {"name": "Canvas",
   "components": {"engine::Canvas": {"referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 0.5},
                  "engine::RectTransform": {}},
   "children": [
     {"name": "Hud",
      "components": {"engine::RectTransform": {},
                     "UI_Hud": {"CostList": ["/Canvas/Hud/Gold", "/Canvas/Hud/Diamond"]},
                     "UI_Gold": {"TxtGold": "/Canvas/Hud/Gold:engine::Text"},
                     "UI_Diamond": {"TxtDiamond": "/Canvas/Hud/Diamond:engine::Text"},
                     "UI_TimerGame": {"TxtTimer": "/Canvas/Hud/Timer:engine::Text"}},
      "children": [
        {"name": "Gold", "active": false, "components": {"engine::RectTransform": {}, "engine::Text": {}}},
        {"name": "Diamond", "active": false, "components": {"engine::RectTransform": {}, "engine::Text": {}}},
        {"name": "Timer", "components": {"engine::RectTransform": {}, "engine::Text": {}}}]},
     {"name": "Popups", "components": {"engine::RectTransform": {"anchorMin": {"x": 0, "y": 0},
                                                                "anchorMax": {"x": 1, "y": 1},
                                                                "sizeDelta": {"x": 0, "y": 0}}},
      "children": [
        {"prefab": "prefabs/popups/PopupDied", "name": "PopupDied"},
        {"prefab": "prefabs/popups/PopupPause", "name": "PopupPause"},
        {"prefab": "prefabs/popups/PopupTimeUp", "name": "PopupTimeUp"},
        {"prefab": "prefabs/popups/PopupLose", "name": "PopupLose"},
        {"prefab": "prefabs/popups/PopupWin", "name": "PopupWin"},
        {"prefab": "prefabs/popups/PopupRate", "name": "PopupRate"}]}]},
  {"name": "CheckPoint", "transform": {"position": [4, 0, 7]}},
  {"name": "Player", "components": {"P_Controller": {}, "P_Callback": {}}}
]})";

inline constexpr float kFrame = 1.f / 20.f;

// A fresh store and save record on zone 0's first level, the simulated services (the facade
// initialised, a video and an interstitial loaded) on an advertising object that survives
// scene loads, and "GameScene" built from the document above: loading it again is the reload
// every way out of a level ends in.
class PopupsTest : public ::testing::Test {
protected:
    PopupsTest() {
        engine.SetRethrowExceptions(true);
        engine.RegisterScene("GameScene", [this] {
            ++loads;
            auto loaded = engine::SceneDocuments::LoadDocumentText(kSceneDocument, "popups scene");
            if (!loaded.ok()) ADD_FAILURE() << loaded.error().ToString();
        });
        engine::DontDestroyOnLoad(adsObject);
        capping.Time = 0;
        engine.LoadScene("GameScene");
        Run(1.5f);  // the facade initialised, its first loads done
        loads = 0;
    }
    ~PopupsTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
        engine::Canvas::SetScreenSize({0.f, 0.f});
        GameContext::MapId = 0;
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) input.Tick(engine, kFrame);
    }
    void Frame() { input.Tick(engine, kFrame); }

    // The element at `path` below the popups' container ("PopupWin/Panel/ButtonReward").
    engine::GameObject& At(std::string_view path) {
        engine::GameObject* popups = engine::GameObject::Find("Popups");
        engine::Transform* t = popups ? popups->transform().Find(path) : nullptr;
        if (!t) {
            ADD_FAILURE() << "no " << path;
            return engine::GameObject::Create("(missing)");
        }
        return t->gameObject();
    }
    std::string TextAt(std::string_view path) {
        const engine::Text* text = At(path).GetComponent<engine::Text>();
        return text ? text->text : "(no text)";
    }
    bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
    // A tap on the element where the player sees it; false when something else is on top there
    // or it is not on screen.
    bool Tap(std::string_view path) {
        engine::GameObject& target = At(path);
        if (!target.activeInHierarchy()) return false;
        const glm::vec2 centre = engine::FakeInput::CenterOf(target);
        engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(centre);
        bool reached = false;
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !reached; t = t->parent())
            reached = &t->gameObject() == &target;
        if (!reached) return false;
        input.TouchBegin(0, centre);
        Frame();
        input.TouchEnd(0, centre);
        Frame();
        return true;
    }

    // The currency displays (UI_Hud's CostList) are up.
    static bool CurrencyShown() {
        for (const auto& cost : UI_Hud::Instance().CostList)
            if (!cost || !cost->activeSelf()) return false;
        return !UI_Hud::Instance().CostList.empty();
    }
    static int Gold() { return GameModels::GetData().Gold; }
    static int Diamond() { return GameModels::GetData().Diamond; }
    engine::sdk::SimulatedAdMediation& sdk() { return services.ads(); }

    zorv::test::ContentRoot content;
    zorv::test::HeadlessEngine engine;
    engine::sdk::SimulatedServices services;
    engine::FakeInput input;
    // before the objects: the facade asks for the SDK as soon as it is enabled
    bool ready = [this] {
        zorv::test::FreshSave(11);
        GameContext::MapId = 0;
        FirebaseExecute::isFirebaseInitialized = true;
        AdsCapping::IsCanShowInter = true;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        engine::Canvas::SetScreenSize({1280.f, 720.f});
        return true;
    }();
    engine::GameObject& adsObject = engine::GameObject::Create("Ads");
    AdsManager& ads = adsObject.AddComponent<AdsManager>();
    AdsCapping& capping = adsObject.AddComponent<AdsCapping>();
    AdsShow& show = adsObject.AddComponent<AdsShow>();
    AdsBannerAdmob& banner = adsObject.AddComponent<AdsBannerAdmob>();
    AdsBackFillAdmob& backFill = adsObject.AddComponent<AdsBackFillAdmob>();
    // "GameScene" loads since the fixture began (the first load not counted).
    int loads = 0;
};

}  // namespace popuptest
