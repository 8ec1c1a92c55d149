/*
 * Drives a TabManager with three tabs and three content panels, and checks after each action which
 * panel is active and which tab shows its active sprite. The fixture builds the row and wires both
 * sides; the first frame then opens tab 0, which is why the tests run one frame before they act.
 * Tabs are switched in three ways: by a tap through the UI event system, by TabButton::Set and by
 * TabManager::ActiveTab.
 */
#include "game/foundation/TabManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "game/foundation/TabButton.h"
#include "game/foundation/TabContent.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using Pellan::TabButton;
using Pellan::TabManager;

// A content panel that counts how often it was shown.
class CountingContent : public Pellan::TabContent {
public:
    // Goes up by one per ShowContent call. The override does nothing else, so whether the panel is
    // active is decided elsewhere.
    int shown = 0;
    void ShowContent() override { ++shown; }
};

const engine::Sprite kActive{"ui", "tab_on"};
const engine::Sprite kInactive{"ui", "tab_off"};

// A shop-like row of three tabs: the manager on the panel, the tabs in a row below it (so
// each finds the manager on a parent), one content panel per tab.
class TabManagerTest : public ::testing::Test {
protected:
    TabManagerTest() {
        engine.SetRethrowExceptions(true);
        engine::GameObject& shop = uitest::MakeElement(canvas.gameObject(), "Shop", {0.f, 0.f}, {1000.f, 2000.f});
        manager = &shop.AddComponent<TabManager>();
        engine::GameObject& row = uitest::MakeElement(shop, "Tabs", {0.f, 800.f}, {900.f, 200.f}, false);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& content =
                uitest::MakeElement(shop, "Content" + std::to_string(i), {0.f, -100.f}, {900.f, 1500.f}, false);
            contents.push_back(&content.AddComponent<CountingContent>());
            // The tabs stand at x = -300, 0 and 300 and are 250 wide. That leaves gaps of 50, so a
            // tap on one tab cannot land on its neighbour.
            engine::GameObject& tabObject =
                uitest::MakeElement(row, "Tab" + std::to_string(i), {-300.f + 300.f * i, 0.f}, {250.f, 150.f});
            TabButton& tab = tabObject.AddComponent<TabButton>();
            tab.TabImage.Reset(tabObject.GetComponent<engine::Image>());
            tab.TabActiveSprite = kActive;
            tab.TabDeActiveSprite = kInactive;
            tab.TabContent.Reset(&content);
            tabs.push_back(&tab);
            // Both lists are filled in the same pass, so index i means the same tab in
            // ContentList, TabButtonList and the fixture's own vectors.
            manager->ContentList.emplace_back(&content);
            manager->TabButtonList.emplace_back(&tab);
        }
    }

    // Which contents are active and which tabs look active, as "A..": one letter a tab.
    std::string Contents() const {
        std::string out;
        for (const CountingContent* c : contents) out += c->gameObject().activeSelf() ? 'A' : '.';
        return out;
    }
    std::string Looks() const {
        std::string out;
        // A dot means any sprite other than the active one, not necessarily the inactive sprite.
        for (const TabButton* t : tabs) out += t->TabImage->sprite == kActive ? 'A' : '.';
        return out;
    }

    // Members are built in this order and destroyed in reverse. The engine has to exist before
    // MakeCanvas runs, and the constructor body needs the canvas.
    uitest::ScreenSizeGuard screen;
    engine::Engine engine;
    engine::Canvas& canvas = uitest::MakeCanvas();
    TabManager* manager = nullptr;
    std::vector<CountingContent*> contents;
    std::vector<TabButton*> tabs;
};

TEST_F(TabManagerTest, OpensTabZeroAtTheFirstFrameAndAClickSwitchesToItsTab) {
    engine.RunFrames(1);
    EXPECT_EQ(Contents(), "A..");
    EXPECT_EQ(Looks(), "A..");

    ASSERT_TRUE(engine::UIEventSystem::Current().Tap(tabs[2]->gameObject()));
    EXPECT_EQ(Contents(), "..A");
    EXPECT_EQ(Looks(), "..A");

    manager->ActiveTab(1);
    EXPECT_EQ(Contents(), ".A.");
    EXPECT_EQ(Looks(), ".A.");
}

TEST_F(TabManagerTest, AContentPanelShowsItselfEachTimeItIsOpened) {
    engine.RunFrames(1);
    // Opening tab 0 at the first frame may already have counted, so the checks compare with the
    // counts taken here.
    std::vector<int> before;
    for (const CountingContent* c : contents) before.push_back(c->shown);
    tabs[1]->Set();
    tabs[0]->Set();
    tabs[0]->Set();  // already open: closed and opened again, so shown once more
    EXPECT_EQ(contents[0]->shown, before[0] + 2);
    EXPECT_EQ(contents[1]->shown, before[1] + 1);
    EXPECT_EQ(contents[2]->shown, before[2]);
}

TEST_F(TabManagerTest, AnIndexOutsideTheListHidesEverything) {
    engine.RunFrames(1);
    // With three tabs the valid indices are 0 to 2. 3 is just past the end and -1 just before the
    // start; neither may touch the lists out of range, and the open tab is closed.
    manager->ActiveTab(3);
    EXPECT_EQ(Contents(), "...");
    EXPECT_EQ(Looks(), "...");
    manager->ActiveTab(-1);
    EXPECT_EQ(Contents(), "...");
}

TEST_F(TabManagerTest, ATabWithoutAManagerStillOpensItsContent) {
    // The tab hangs directly on the canvas, not below the shop, so it finds no TabManager on a
    // parent and has to open its panel by itself.
    engine::GameObject& lone = uitest::MakeElement(canvas.gameObject(), "Lone", {0.f, -900.f}, {100.f, 100.f});
    TabButton& tab = lone.AddComponent<TabButton>();
    tab.TabImage.Reset(lone.GetComponent<engine::Image>());
    tab.TabActiveSprite = kActive;
    engine::GameObject& panel = engine::GameObject::Create("LonePanel");
    panel.SetActive(false);
    tab.TabContent.Reset(&panel);
    engine.RunFrames(1);
    tab.Set();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(tab.TabImage->sprite, kActive);
    EXPECT_EQ(Contents(), "A..");  // the shop's own tabs are not touched
}

}  // namespace
