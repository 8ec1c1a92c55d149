#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsShow.h"
#include "game/ads/FirebaseExecute.h"
#include "game/foundation/GameContext.h"
#include "game/save/GameModels.h"
#include "game/save/ZoneModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace metatest {

// The home menu's part of the game scene: the currency labels, the zone and event buttons and
// the popups they open, as the game scene places them (the committed prefabs), on a canvas laid
// out like the game's.
inline constexpr std::string_view kGameDocument = R"({"objects": [
  {"name": "Canvas",
   "components": {"engine::Canvas": {"referenceResolution": {"x": 1920, "y": 1080}, "matchWidthOrHeight": 0.5},
                  "engine::RectTransform": {}},
   "children": [
     {"name": "Hud",
      "components": {"engine::RectTransform": {},
                     "UI_Gold": {"TxtGold": "/Canvas/Hud/Gold:engine::Text"},
                     "UI_Diamond": {"TxtDiamond": "/Canvas/Hud/Diamond:engine::Text"}},
      "children": [
        {"name": "Gold", "components": {"engine::RectTransform": {}, "engine::Text": {}}},
        {"name": "Diamond", "components": {"engine::RectTransform": {}, "engine::Text": {}}}]},
     {"name": "Menu", "components": {"engine::RectTransform": {"anchorMin": {"x": 0, "y": 0},
                                                              "anchorMax": {"x": 1, "y": 1},
                                                              "sizeDelta": {"x": 0, "y": 0}}},
      "children": [{"prefab": "prefabs/meta/HomeZoneEventButtons", "name": "HomeZoneEventButtons"}]},
     {"name": "Popups", "components": {"engine::RectTransform": {"anchorMin": {"x": 0, "y": 0},
                                                                "anchorMax": {"x": 1, "y": 1},
                                                                "sizeDelta": {"x": 0, "y": 0}}},
      "children": [
        {"prefab": "prefabs/popups/PopupZone", "name": "PopupZone"},
        {"prefab": "prefabs/popups/PopupMap", "name": "PopupMap"},
        {"prefab": "prefabs/popups/PopupRewardEvent", "name": "PopupRewardEvent"},
        {"prefab": "prefabs/popups/PopupSpecialEvent", "name": "PopupSpecialEvent"},
        {"prefab": "prefabs/popups/PopupClaimCost", "name": "PopupClaimCost"},
        {"prefab": "prefabs/popups/PopupReward", "name": "PopupReward"}]}]}
]})";

inline constexpr float kFrame = 1.f / 20.f;

// A fresh store and save record, the simulated services (the facade initialised, a video
// loaded) on an advertising object that survives scene loads, "GameScene" built from the
// document above, "LoadingScene" an empty scene, and "MenuScene" the committed document.
class MetaTest : public ::testing::Test {
protected:
    MetaTest() {
        engine.SetRethrowExceptions(true);
        engine::SceneDocuments::ClearCache();
        engine::SceneDocuments::InstallSceneSource(engine);
        engine.RegisterScene("GameScene", [this] {
            ++gameLoads;
            auto loaded = engine::SceneDocuments::LoadDocumentText(kGameDocument, "home menu scene");
            if (!loaded.ok()) ADD_FAILURE() << loaded.error().ToString();
        });
        engine.RegisterScene("LoadingScene", [this] { ++loadingLoads; });
        engine::DontDestroyOnLoad(adsObject);
        capping.Time = 0;
    }
    ~MetaTest() override {
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
        engine::Canvas::SetScreenSize({0.f, 0.f});
        GameContext::MapId = 0;
        ZoneModels::IsLevelPlayAds = false;
    }

    // Loads the scene and runs its first frames; the facade's first loads are done after the first.
    void Open(const std::string& scene) {
        engine.LoadScene(scene);
        Run(first ? 1.5f : 0.2f);
        first = false;
        ASSERT_EQ(engine.ActiveSceneName(), scene);
        gameLoads = loadingLoads = 0;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) input.Tick(engine, kFrame);
    }
    void Frame() { input.Tick(engine, kFrame); }

    // The element at `path` below the canvas ("Popups/PopupZone/Panel").
    engine::GameObject& At(std::string_view path) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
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
    // The rewarded video a tap asked for, watched to its reward and closed; the next one loaded.
    void WatchVideo() {
        Frame();
        ASSERT_EQ(sdk().ShowingFormat(), engine::sdk::AdFormat::Rewarded);
        ASSERT_TRUE(sdk().EarnRewardNow());
        sdk().CloseNow();
        Run(1.5f);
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
        zorv::test::FreshSave(14);
        ZorvSave::Init();  // the starting kit: zone 0 open, map 4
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
    bool first = true;
    // Scene loads since the last Open.
    int gameLoads = 0;
    int loadingLoads = 0;
};

}  // namespace metatest
