/*
 * Sets up a small game scene around the shop popup, with simulated ads and a new save record, for
 * tests that derive from ShopTest. Member initialisers prepare the save, the services and the ads
 * objects; the constructor then registers and loads the scene, and runs it until the first ads are
 * loaded. Tests open the shop, tap elements by their path and read texts, sprites and skins back.
 * Grants and refusals are caught by two listeners on ShopGrants. Those listeners, the installed
 * services and the screen size are shared by the whole program, so the destructor undoes them.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FakeInput.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/AdsCapping.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsShow.h"
#include "game/ads/FirebaseExecute.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/ShopGrants.h"
#include "game/play/P_Skin.h"
#include "game/save/GameModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace shoptest {

// The game scene's pieces the shop works with: the currency labels, a player whose character
// wears skins 1 to 3, and the shop as the game scene places it (the committed prefab), on a
// canvas laid out like the game's.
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
      "children": [{"prefab": "prefabs/popups/PopupSkin", "name": "PopupSkin"}]}]},
  {"name": "Player", "components": {"P_Controller": {"Skin": "/Player/PlayerSkins"}, "P_Callback": {}},
   "children": [
     {"name": "PlayerSkins", "components": {"P_Skin": {"IsStart": true, "SkinList": ["/Player/PlayerSkins/S1", "/Player/PlayerSkins/S2",
                                                                              "/Player/PlayerSkins/S3"]}},
      "children": [{"name": "S1", "active": false, "components": {"Skin": {"Id": 1}}},
                   {"name": "S2", "active": false, "components": {"Skin": {"Id": 2}}},
                   {"name": "S3", "active": false, "components": {"Skin": {"Id": 3}}}]}]}
]})";

// The scene runs at 20 frames a second, so Run(0.5f) is 10 frames.
inline constexpr float kFrame = 1.f / 20.f;
// Both start below the shop's root and end in a slash, ready for In and Slot to append to.
inline constexpr std::string_view kSkins = "Panel/Contents/Skins/";
inline constexpr std::string_view kBoxes = "Panel/Contents/Boxes/";

// A fresh save record (skin 0 and box 0 owned and equipped), the simulated services with a
// rewarded video loaded, the scene above at 1280x720, and the notices the shop hands to the
// reward and not-enough-currency popups, as they came.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        engine.SetRethrowExceptions(true);
        // The document is registered under the name "GameScene", so any load by that name builds
        // it. A document that can't be read is recorded as a test failure with its error.
        engine.RegisterScene("GameScene", [] {
            auto loaded = engine::SceneDocuments::LoadDocumentText(kSceneDocument, "shop scene");
            if (!loaded.ok()) ADD_FAILURE() << loaded.error().ToString();
        });
        // The ads object was created before any scene, and loading the scene would destroy it, so
        // it has to be marked before LoadScene.
        engine::DontDestroyOnLoad(adsObject);
        capping.Time = 0;
        // The ids are kept because the destructor needs them to take the listeners off again.
        rewarded = ShopGrants::Rewarded.Add([this](GameEnum::ItemType type, int id) { rewards.push_back({type, id}); });
        notEnough = ShopGrants::NotEnough.Add([this](GameEnum::ItemType type) { short_.push_back(type); });
        engine.LoadScene("GameScene");
        Run(1.5f);  // the facade initialised, its first loads done
    }
    // The listeners hold this fixture's pointer, and left in place they would be called after it
    // is gone. The engine must also let go of the services here: they are declared after it, so
    // they are destroyed first.
    ~ShopTest() override {
        ShopGrants::Rewarded.Remove(rewarded);
        ShopGrants::NotEnough.Remove(notEnough);
        engine.RemoveSystem(services);
        engine::sdk::Services::Install({});
        FirebaseExecute::isFirebaseInitialized = false;
        engine::Canvas::SetScreenSize({0.f, 0.f});
    }

    void Run(float seconds) {
        // The count is rounded to the nearest frame: 1.5 s gives 30.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) input.Tick(engine, kFrame);
    }
    void Frame() { input.Tick(engine, kFrame); }

    void Open() {
        PopupSkin::Instance().Show();
        Run(0.5f);
    }

    // The element at `path` below the shop's root ("Panel/Tabs/TabBoxes").
    engine::GameObject& At(std::string_view path) {
        // A path that leads nowhere is recorded as a failure and a new object called "(missing)"
        // is returned, so the caller always has something to refer to.
        engine::GameObject* root = engine::GameObject::Find("PopupSkin");
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        if (!t) {
            ADD_FAILURE() << "no " << path;
            return engine::GameObject::Create("(missing)");
        }
        return t->gameObject();
    }
    template <typename T>
    T& Get(std::string_view path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component at " + std::string(path));
        return *c;
    }
    std::string TextAt(std::string_view path) { return Get<engine::Text>(path).text; }
    std::string SpriteAt(std::string_view path) {
        const engine::Sprite& s = Get<engine::Image>(path).sprite;
        return s.atlas + "/" + s.name;
    }
    bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
    static std::string In(std::string_view tab, const std::string& path) { return std::string(tab) + path; }
    // Slot(kSkins, 2) gives "Panel/Contents/Skins/Grid/Slot_2".
    static std::string Slot(std::string_view tab, int i) { return In(tab, "Grid/Slot_" + std::to_string(i)); }

    // A tap on the element where the player sees it; false when something else is on top there
    // or it is not on screen.
    bool Tap(std::string_view path) {
        engine::GameObject& target = At(path);
        if (!target.activeInHierarchy()) return false;
        const glm::vec2 centre = engine::FakeInput::CenterOf(target);
        engine::GameObject* hit = engine::UIEventSystem::Current().Raycast(centre);
        bool reached = false;
        // Whatever is hit at the centre may be a child of the target, such as a button's label, so
        // the search climbs the parents until it meets the target. Reaching the root without it
        // means something else is on top.
        for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !reached; t = t->parent())
            reached = &t->gameObject() == &target;
        if (!reached) return false;
        // Press and release fall in separate frames, as a real touch would, so the input sees the
        // finger down before it goes up.
        input.TouchBegin(0, centre);
        Frame();
        input.TouchEnd(0, centre);
        Frame();
        return true;
    }
    // The rewarded video asked for, watched to its reward and closed.
    void WatchVideo() {
        Frame();
        // The reward has to be earned before the video is closed. Each call gives false when it
        // can't be done, and that ends the helper with a failure.
        ASSERT_TRUE(sdk().EarnRewardNow());
        ASSERT_TRUE(sdk().CloseNow());
        Run(1.f);  // the next video loaded
    }

    static int Gold() { return GameModels::GetData().Gold; }
    static int Diamond() { return GameModels::GetData().Diamond; }
    // The character on the shop's own stage, whereas PlayerSkin below asks the one in the scene. A
    // test can tell trying a skin on from wearing it by comparing the two.
    P_Skin& PreviewSkin() { return Get<P_Skin>(In(kSkins, "Stage/Character")); }
    static int PlayerSkin() { return engine::GameObject::Find("PlayerSkins")->GetComponent<P_Skin>()->ShownId(); }
    engine::sdk::SimulatedAdMediation& sdk() { return services.ads(); }

    zorv::test::ContentRoot content;
    // Members are built in the order they are declared, and the setup relies on it: the engine and
    // the services exist before ready uses them, and the ads components come after it.
    zorv::test::HeadlessEngine engine;
    engine::sdk::SimulatedServices services;
    engine::FakeInput input;
    // The value is never needed; the initialiser is there to run the setup at this point. The
    // save, the installed services and the screen size are thus in place before the ads components
    // below are created.
    bool ready = [this] {
        zorv::test::FreshSave(13);
        ZorvSave::Init();  // the first start's kit: skin 0 and box 0 owned and equipped
        FirebaseExecute::isFirebaseInitialized = true;
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
        engine::Canvas::SetScreenSize({1280.f, 720.f});
        return true;
    }();
    engine::GameObject& adsObject = engine::GameObject::Create("Ads");
    AdsManager& ads = adsObject.AddComponent<AdsManager>();
    AdsCapping& capping = adsObject.AddComponent<AdsCapping>();
    AdsShow& show = adsObject.AddComponent<AdsShow>();

    // Both lists keep the notices in the order they arrived, so a test can check their number as
    // well as their content.
    std::vector<std::pair<GameEnum::ItemType, int>> rewards;
    std::vector<GameEnum::ItemType> short_;
    engine::ListenerId rewarded{}, notEnough{};
};

}  // namespace shoptest
