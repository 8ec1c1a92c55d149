/*
 * Checks the panel that tells the player what to collect on the current map. The map id goes into
 * the shared game context before the scene loads, and by the end of the first frame the panel has
 * chosen its title and icon from it, or switched to a separate panel for map 8. The counter is
 * then driven by hand: SetNumberItem sets the target and each UpdateNumberItem adds one delivery.
 */
#include <string>

#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/ui/Image.h"
#include "game/hud/UI_MissionCollect.h"

namespace {

using hudtest::HudTest;

struct MissionCollectTest : HudTest {
    void StartOnMap(int mapId) {
        GameContext::MapId = mapId;
        Load();
        Frames(1);
    }
    static std::string IconSprite() {
        const engine::Sprite& s = Object("Collect/Icon").GetComponent<engine::Image>()->sprite;
        // Joining both parts lets one comparison catch a wrong atlas as well as a wrong sprite
        // name.
        return s.atlas + "/" + s.name;
    }
};

TEST_F(MissionCollectTest, EachMapShowsItsTitleAndIcon) {
    struct Case {
        int map;
        const char* title;
        const char* icon;
    };
    const Case cases[] = {
        {0, "COLLECT GRIMACE SHAKE", "UiAtlas/item_grimace"},
        {1, "COLLECT THE BALL", "UiAtlas/item_ball"},
        {2, "COLLECT THE BLOCK", "UiAtlas/item_block"},
        {3, "COLLECT THE CAR", "UiAtlas/item_car"},
        {4, "COLLECT THE COCA", "UiAtlas/item_coca"},
        {5, "TAKE REMOTE CONTROL", "UiAtlas/item_remote"},
        {6, "CHRISTMAS GIFT BOX", "UiAtlas/item_chrismas_box"},
        {7, "LUNAR NEW YEAR ITEMS", "UiAtlas/item_luna_new_year"},
        // outside the table the scene's own title and icon stay
        {9, "SCENE TITLE", "UiAtlas/scene_icon"},
        {-1, "SCENE TITLE", "UiAtlas/scene_icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        StartOnMap(c.map);
        EXPECT_TRUE(Shown("Collect"));
        EXPECT_FALSE(Shown("Valentine"));
        EXPECT_EQ(TextOf("Collect/Title"), c.title);
        EXPECT_EQ(IconSprite(), c.icon);
        // The HUD goes at once, so that the lookups by name in the next row find the newly loaded
        // one.
        engine::DestroyImmediate(*engine::GameObject::Find("HUD"));
    }
}

TEST_F(MissionCollectTest, ValentineMapShowsItsOwnPanelAndLeavesTheCollectionAlone) {
    StartOnMap(8);
    EXPECT_TRUE(Shown("Valentine"));
    // activeSelf reads the panel's own switch, so an inactive parent could not make this pass.
    EXPECT_FALSE(Object("Collect").activeSelf());
    EXPECT_EQ(TextOf("Collect/Title"), "SCENE TITLE");
    EXPECT_EQ(IconSprite(), "UiAtlas/scene_icon");
}

TEST_F(MissionCollectTest, CounterStartsAtZeroAndCountsDeliveries) {
    StartOnMap(1);
    UI_MissionCollect& collect = UI_MissionCollect::Instance();
    collect.SetNumberItem(5);
    EXPECT_EQ(TextOf("Collect/Count"), "0/5");
    collect.UpdateNumberItem();
    EXPECT_EQ(TextOf("Collect/Count"), "1/5");
    for (int i = 0; i < 4; ++i) collect.UpdateNumberItem();
    EXPECT_EQ(TextOf("Collect/Count"), "5/5");
    EXPECT_EQ(collect.CurrentItem, 5);
    EXPECT_EQ(collect.MaxItem, 5);
}

}  // namespace
