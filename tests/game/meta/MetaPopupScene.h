#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FirebaseExecute.h"
#include "game/meta/MetaGrant.h"
#include "game/save/GameModels.h"
#include "game/save/WheelModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace metatest {

// The home menu's pieces the lucky wheel and the daily reward work with: the currency labels
// and both popups as the game scene places them (the committed prefabs).
inline constexpr std::string_view kSceneDocument = R"({"objects": [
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
     {"name": "Popups", "components": {"engine::RectTransform": {"anchorMin": {"x": 0, "y": 0},
                                                                "anchorMax": {"x": 1, "y": 1},
                                                                "sizeDelta": {"x": 0, "y": 0}}},
      "children": [
        {"prefab": "prefabs/popups/PopupSpin", "name": "PopupSpin"},
        {"prefab": "prefabs/popups/PopupDailyReward", "name": "PopupDailyReward"}]}]}
]})";

inline constexpr float kFrame = 1.f / 20.f;

// 09:00 on a Wednesday.
inline engine::LocalTime Morning() {
    return engine::MakeLocalTime(2026, 3, 11, 9, 0, 0);
}

// A first start's save record (the free spin available) on a store of its own, a fake wall
// clock, the simulated services with a video loaded, and the scene above, built anew by
// Reload() as the game scene is on every way out of a level. What the screens show as granted
// is collected in `shown`.
class MetaPopupsTest : public ::testing::Test {
protected:
    MetaPopupsTest() {
        engine.SetRethrowExceptions(true);
        engine.RegisterScene("GameScene", [] {
            auto loaded = engine::SceneDocuments::LoadDocumentText(kSceneDocument, "meta scene");
            if (!loaded.ok()) ADD_FAILURE() << loaded.error().ToString();
        });
        engine::DontDestroyOnLoad(adsObject);
        capping.Time = 0;
        shownListener =
            MetaGrant::ShownCallback.Add([this](const std::vector<MetaGrantEntry>& e) { shown.push_back(e); });
        Reload();
        Run(1.5f);  // the facade initialised, its first loads done
    }
    ~MetaPopupsTest() override {
        MetaGrant::ShownCallback.Remove(shownListener);
        RestoreWheelRows();
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
        engine::Canvas::SetScreenSize({0.f, 0.f});
    }

    // The wheel's prize rows are shared for the run; a test that turned a skin or box prize
    // into diamonds leaves them as they were.
    static void RestoreWheelRows() {
        std::vector<WheelConfig>& rows = WheelModels::DataList();
        rows[0].Type = GameEnum::ItemType::Skin;
        rows[4].Type = GameEnum::ItemType::Box;
    }

    void Reload() {
        engine.LoadScene("GameScene");
        Frame();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
    }
    void Frame() { engine.Tick(kFrame); }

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

    static int Gold() { return GameModels::GetData().Gold; }
    static int Diamond() { return GameModels::GetData().Diamond; }
    engine::sdk::SimulatedAdMediation& sdk() { return services.ads(); }

    zorv::test::ContentRoot content;
    zorv::test::HeadlessEngine engine;
    engine::sdk::SimulatedServices services;
    // before the objects: the facade asks for the SDK as soon as it is enabled
    bool ready = [this] {
        zorv::test::FreshSave(5);
        ZorvSave::Init();
        FirebaseExecute::isFirebaseInitialized = true;
        AdsCapping::IsCanShowInter = true;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        engine::Canvas::SetScreenSize({1280.f, 720.f});
        return true;
    }();
    engine::ScopedFakeClock clock{Morning()};
    engine::GameObject& adsObject = engine::GameObject::Create("Ads");
    AdsManager& ads = adsObject.AddComponent<AdsManager>();
    AdsCapping& capping = adsObject.AddComponent<AdsCapping>();
    std::vector<std::vector<MetaGrantEntry>> shown;
    engine::ListenerId shownListener = 0;
};

}  // namespace metatest
