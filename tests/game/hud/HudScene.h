#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameContext.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace hudtest {

// The game scene's HUD as a scene document: one canvas holding every widget, each wired to
// its own panels and labels the way the scene wires them. Panels start hidden.
inline constexpr std::string_view kHudDocument = R"({"objects": [
  {"name": "HUD",
   "components": {
     "engine::Canvas": {},
     "UI_TimerStart": {"Panel": "/HUD/StartPanel", "TxtTimer": "/HUD/StartPanel/Text:engine::Text", "TimeStart": 5},
     "UI_TimerGame": {"Panel": "/HUD/TimerPanel", "TxtTimer": "/HUD/TimerPanel/Text:engine::Text"},
     "UI_PlayerCount": {"TxtNumberPlayer": "/HUD/PlayerCount:engine::Text"},
     "UI_WasFound": {"Panel": "/HUD/FoundPanel", "TxtPlayerName": "/HUD/FoundPanel/Text:engine::Text"},
     "UI_MissionCollect": {"PanelCollect": "/HUD/Collect", "PanelActionValentine": "/HUD/Valentine",
                           "Icon": "/HUD/Collect/Icon:engine::Image", "TxtMission": "/HUD/Collect/Title:engine::Text",
                           "TxtNumberCollect": "/HUD/Collect/Count:engine::Text", "UiAtlas": {"name": "UiAtlas"}},
     "UI_PanelLevel": {"Id": 2, "TxtLevel": "/HUD/Level:engine::Text"},
     "UI_Hud": {"CostList": ["/HUD/Gold", "/HUD/Diamond"]},
     "UI_Chat": {"Panel": "/HUD/ChatPanel", "ChatList": ["Hi!", "Good luck!", "Let's go!", "Catch me!"]}
   },
   "children": [
     {"name": "StartPanel", "active": false, "components": {"engine::RectTransform": {}, "engine::Image": {}},
      "children": [{"name": "Text", "components": {"engine::RectTransform": {}, "engine::Text": {}}}]},
     {"name": "TimerPanel", "active": false, "components": {"engine::RectTransform": {}, "engine::Image": {}},
      "children": [{"name": "Text", "components": {"engine::RectTransform": {}, "engine::Text": {"text": "00:00"}}}]},
     {"name": "PlayerCount", "components": {"engine::RectTransform": {}, "engine::Text": {}}},
     {"name": "FoundPanel", "active": false, "components": {"engine::RectTransform": {}, "engine::Image": {}},
      "children": [{"name": "Text", "components": {"engine::RectTransform": {}, "engine::Text": {}}}]},
     {"name": "Collect", "active": false, "components": {"engine::RectTransform": {}},
      "children": [
        {"name": "Icon", "components": {"engine::RectTransform": {},
                                        "engine::Image": {"sprite": {"atlas": "UiAtlas", "name": "scene_icon"}}}},
        {"name": "Title", "components": {"engine::RectTransform": {}, "engine::Text": {"text": "SCENE TITLE"}}},
        {"name": "Count", "components": {"engine::RectTransform": {}, "engine::Text": {}}}]},
     {"name": "Valentine", "active": false, "components": {"engine::RectTransform": {}}},
     {"name": "Level", "components": {"engine::RectTransform": {}, "engine::Text": {}}},
     {"name": "Gold", "components": {"engine::RectTransform": {}, "engine::Text": {"text": "0"}}},
     {"name": "Diamond", "components": {"engine::RectTransform": {}, "engine::Text": {"text": "0"}}},
     {"name": "ChatPanel", "active": false, "components": {"engine::RectTransform": {}}}
   ]}
]})";

inline constexpr float kFrame = 1.f / 60.f;

// A fresh engine, store and save record per test, map 0 chosen, the tutorial not yet confirmed;
// the HUD is loaded by Load() so that a test can set the store up first.
class HudTest : public ::testing::Test {
protected:
    zorv::test::HeadlessEngine engine;

    HudTest() {
        engine.SetRethrowExceptions(true);
        zorv::test::FreshSave(515);
        GameContext::MapId = 0;
    }
    ~HudTest() override { GameContext::MapId = 0; }

    engine::GameObject& Load() {
        auto loaded = engine::SceneDocuments::LoadDocumentText(kHudDocument, "hud");
        if (!loaded.ok()) {
            ADD_FAILURE() << loaded.error().ToString();
            return engine::GameObject::Create("HUD (failed)");
        }
        return *loaded->front();
    }

    // An object of the HUD by its path below the root ("StartPanel/Text").
    static engine::GameObject& Object(std::string_view path) {
        engine::GameObject* hud = engine::GameObject::Find("HUD");
        engine::Transform* found = hud ? hud->transform().Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    static const std::string& TextOf(std::string_view path) { return Object(path).GetComponent<engine::Text>()->text; }
    static bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }

    void Frames(int n) { engine.RunFrames(n, kFrame); }
    // Whole seconds of game time at 60 frames per second of real time and time scale 1.
    void Seconds(int s) { Frames(60 * s); }
};

}  // namespace hudtest
