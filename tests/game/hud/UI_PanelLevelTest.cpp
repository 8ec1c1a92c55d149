/*
 * Checks two level captions, one counted per map and one per zone. Both take their text from the
 * saved progress in their first frame, so levels have to be passed, and the zone chosen, before
 * that frame runs.
 */
#include <gtest/gtest.h>

#include "HudScene.h"
#include "engine/ui/Text.h"
#include "game/hud/UI_PanelLevel.h"
#include "game/hud/UI_PanelLevelPrank.h"
#include "game/save/LevelModels.h"
#include "game/save/ZoneModels.h"

namespace {

using hudtest::HudTest;

TEST_F(HudTest, LevelCaptionShowsTheNextLevelOfItsMapOverTheMapsLevels) {
    struct Case {
        int passed;  // levels of map 2 won before the scene starts
        const char* caption;
    };
    // The caption names the level after those passed: 3 passed gives 4. With 7 passed it would be
    // 8, which is held at the map's 5.
    for (const Case c : {Case{0, "LV 1/5"}, Case{1, "LV 2/5"}, Case{3, "LV 4/5"}, Case{7, "LV 5/5"}}) {
        SCOPED_TRACE(c.passed);
        ZorvSave::LoadZorvConfig();
        for (int i = 0; i < c.passed; ++i) LevelModels::PassLevel(2, i);
        // progress on another map does not count
        LevelModels::PassLevel(3, 0);
        Load();
        Frames(1);
        EXPECT_EQ(TextOf("Level"), c.caption);
        engine::DestroyImmediate(*engine::GameObject::Find("HUD"));
    }
}

TEST_F(HudTest, PrankCaptionShowsTheNextLevelOfTheCurrentZone) {
    auto& label = engine::GameObject::Create("PrankLevel").AddComponent<engine::Text>();
    ZoneModels::PassLevel(0, 0);
    ZoneModels::PassLevel(0, 1);
    engine::GameObject::Create("Prank").AddComponent<UI_PanelLevelPrank>().TxtLevel = &label;
    Frames(1);
    EXPECT_EQ(label.text, "LEVEL 3");

    ZoneModels::SetCurrentZoneId(1);
    // A second caption is made after the zone change, and with nothing passed in zone 1 it starts
    // at 1.
    auto& other = engine::GameObject::Create("PrankLevel2").AddComponent<engine::Text>();
    engine::GameObject::Create("Prank2").AddComponent<UI_PanelLevelPrank>().TxtLevel = &other;
    Frames(1);
    EXPECT_EQ(other.text, "LEVEL 1");
}

}  // namespace
