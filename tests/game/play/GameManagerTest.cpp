/*
 * Runs the game manager against level files written to a temporary content folder. The fixture
 * writes the files and points the resource root at them; creating a manager then runs its start,
 * which either loads the current level of the zone or, in test mode, wipes the store and loads
 * nothing. The later tests use that test mode to get a manager without a level and check how it
 * switches the menu, the controls and the currencies. Prefs, the content root and the document
 * cache are shared state, so the order of setup matters.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Time.h"
#include "engine/input/TouchManager.h"
#include "engine/scene/SceneDocuments.h"
#include "game/hud/UI_Hud.h"
#include "game/play/Boxes.h"
#include "game/play/GameManager.h"
#include "game/save/BoxModels.h"
#include "game/save/ZoneModels.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace playtest;

// Compares each axis with a tolerance of 0.0001, since positions pass through transforms and may
// not come back exact.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// A level content as the content folder holds it: two item templates, three spawn points
// (the first two near points), a start point, the delivery target and the mission.
constexpr const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"name": "Templates", "active": false, "children": [
      {"name": "Ball", "components": {"ItemBase": {}}},
      {"name": "Cube", "components": {"ItemBase": {}}}]},
    {"name": "Points", "children": [
      {"name": "Point", "tag": "PointTutorial", "transform": {"position": [5, 0, 0]}},
      {"name": "Point", "tag": "PointTutorial", "transform": {"position": [10, 0, 0]}},
      {"name": "Point", "transform": {"position": [15, 0, 0]}}]},
    {"name": "Start", "transform": {"position": [0, 0, -3]}},
    {"name": "Target", "tag": "TargetMission",
     "components": {"MissionTarget": {"BlockPointList": ["/Level/Target/Slot[0]", "/Level/Target/Slot[1]"]}},
     "children": [{"name": "Slot"}, {"name": "Slot"}]},
    {"name": "Mission", "components": {"Mission": {
      "TimeMission": 60,
      "ItemList": ["/Level/Templates/Ball", "/Level/Templates/Cube"],
      "PointSpawnList": ["/Level/Points/Point[0]", "/Level/Points/Point[1]", "/Level/Points/Point[2]"],
      "StartPointPosition": "/Level/Start"}}}
  ]
})";

class GameManagerTest : public PlayFixture {
protected:
    zorv::test::TempDir content;

    // Writes the same level under two names and no others, so a test picks a present or a missing
    // level through the zone progress. The cache is cleared here and in the destructor because the
    // tests reuse the same level names, and a document kept from one test would outlive its
    // folder.
    GameManagerTest() {
        std::filesystem::create_directories(content.Path() / "levels");
        for (const char* name : {"Level_0_0", "Level_0_3"}) {
            std::ofstream(content.Path() / "levels" / (std::string(name) + ".json")) << kLevel;
        }
        std::ofstream(content.Path() / "names.txt") << "Ann\nBob\n";
        engine::Resources::SetContentRoot(content.Path());
        engine::SceneDocuments::ClearCache();
        // Starts from a value other than 60, so the later check shows that the manager set the
        // frame rate.
        engine::Application::SetTargetFrameRate(-1);
    }
    ~GameManagerTest() override { engine::SceneDocuments::ClearCache(); }

    // The cost object starts hidden, so finding it active shows that the manager turned it on
    // through the Hud's list.
    engine::GameObject& MakeCost() {
        auto& cost = engine::GameObject::Create("Gold");
        cost.SetActive(false);
        engine::GameObject::Create("Hud").AddComponent<UI_Hud>().CostList.emplace_back(cost);
        return cost;
    }

    // The manager as a scene document creates it: fields first, then Awake.
    GameManager& MakeManager(bool isTest = false, int mapId = 0) {
        // The batch holds back Awake until it goes out of scope at the return, so IsTest and MapId
        // are already set when Awake reads them. The caller receives a manager that has finished
        // its start.
        engine::LifecycleBatch batch;
        auto& gm = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        gm.IsTest = isTest;
        gm.MapId = mapId;
        return gm;
    }
};

TEST_F(GameManagerTest, TheSceneStartCountsThePlayAndLoadsTheCurrentLevelOfTheZone) {
    engine::GameObject& cost = MakeCost();
    MakeManager();
    EXPECT_EQ(engine::Prefs::GetInt("first_play_mission"), 1);
    EXPECT_TRUE(cost.activeSelf()) << "the currencies show under the start menu";
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    engine::GameObject* level = engine::GameObject::Find("Level_0_0");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().parent(), nullptr);

    // the mission inside the content starts on the next frame
    engine.Tick(kFrame);
    Mission& m = Mission::Instance();
    // Two templates give two items, placed in list order at the near points: Ball at x = 5 and
    // Cube at x = 10. The third point, at x = 15, stays free.
    ASSERT_EQ(m.SpawnedItems().size(), 2u);
    EXPECT_EQ(m.SpawnedItems()[0]->gameObject().name(), "Ball(Clone)");
    EXPECT_TRUE(Near(m.SpawnedItems()[0]->transform().position(), {5.f, 0.f, 0.f}));
    EXPECT_TRUE(Near(m.SpawnedItems()[1]->transform().position(), {10.f, 0.f, 0.f}));
    EXPECT_EQ(&MissionTarget::Instance().gameObject(), engine::GameObject::Find("Target"));
}

TEST_F(GameManagerTest, TheLevelFollowsTheZoneProgress) {
    // Passing level 2 of zone 0 makes level 3 the current one, which is the second file the
    // fixture wrote.
    ZoneModels::PassLevel(0, 2);
    MakeManager();
    EXPECT_NE(engine::GameObject::Find("Level_0_3"), nullptr);
    EXPECT_EQ(GameManager::LevelPath(1, 4), "levels/Level_1_4");
}

TEST_F(GameManagerTest, AMissingLevelLoadsNothing) {
    ZoneModels::PassLevel(0, 5);
    MakeCost();
    // Counted after the Hud and its cost object exist, so the difference is what creating the
    // manager adds. One object more means that the missing file left no empty level root behind.
    const std::size_t before = engine.ObjectCount();
    MakeManager();
    EXPECT_EQ(engine.ObjectCount(), before + 1) << "only the manager";
}

TEST_F(GameManagerTest, ATestStartWipesTheStoreAndLoadsNoContent) {
    engine::Prefs::SetString("stale", "x");
    MakeManager(true, 3);
    EXPECT_FALSE(engine::Prefs::HasKey("stale"));
    EXPECT_EQ(GameContext::MapId, 3);
    EXPECT_EQ(engine::GameObject::Find("Level_0_0"), nullptr);
    // A test start does not count as a play, so the counter reads its default of 0.
    EXPECT_EQ(engine::Prefs::GetInt("first_play_mission"), 0);
}

TEST_F(GameManagerTest, PlaySwapsTheMenuForThePlayInterfaceAndDressesThePlayersBox) {
    engine::GameObject& cost = MakeCost();
    GameManager& gm = MakeManager(true);
    // The box is equipped after the manager is made because a test start wipes the store, which
    // would lose the choice.
    BoxModels::Equip(2);
    MakePlayer();
    auto& set = engine::GameObject::Create("Boxes");
    auto& boxes = set.AddComponent<Boxes>();
    boxes.IsMine = true;
    for (int i = 0; i < 4; ++i) {
        auto& look = engine::GameObject::Create("Look");
        look.transform().SetParent(&set.transform(), false);
        boxes.BoxList.emplace_back(look);
    }
    player->Box = boxes;

    auto& menu = engine::GameObject::Create("Menu");
    auto& play = engine::GameObject::Create("GamePlay");
    play.SetActive(false);
    auto& shown = engine::GameObject::Create("Joystick");
    shown.SetActive(false);
    gm.Menu = menu;
    gm.GamePlay = play;
    gm.ShowList.emplace_back(shown);
    // Turned on by hand so that Play has visible currencies to hide.
    cost.SetActive(true);

    gm.Play();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(play.activeSelf());
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(cost.activeSelf());
    // The set is inactive while look 2 counts as active, because activeSelf reports an object's
    // own flag and ignores its parents.
    EXPECT_FALSE(set.activeSelf());
    EXPECT_TRUE(boxes.BoxList[2]->activeSelf());
}

TEST_F(GameManagerTest, ControlsAndPopupObjectsFollowTheirSwitches) {
    GameManager& gm = MakeManager(true);
    auto& touch = engine::GameObject::Create("Touch").AddComponent<engine::TouchManager>();
    auto& shown = engine::GameObject::Create("Joystick");
    auto& hidden = engine::GameObject::Create("Buttons");
    gm.Touch = touch;
    gm.ShowList.emplace_back(shown);
    gm.PopupShowHideList.emplace_back(hidden);

    // The two switches are independent. This one moves the touch input and ShowList and leaves the
    // popup list alone; the popup switch below moves its own list and leaves ShowList alone. Each
    // is turned off and on again to show that the change can be undone.
    gm.VisibleControl(false);
    EXPECT_FALSE(touch.IsEnableTouch());
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_TRUE(hidden.activeSelf());
    gm.VisibleControl(true);
    EXPECT_TRUE(touch.IsEnableTouch());
    EXPECT_TRUE(shown.activeSelf());

    gm.VisibleUiWhenPopupShow(false);
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(shown.activeSelf());
    gm.VisibleUiWhenPopupShow(true);
    EXPECT_TRUE(hidden.activeSelf());
}

}  // namespace
