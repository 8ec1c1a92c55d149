/*
 * Checks which look a set of boxes shows. The helper builds a set with a number of child looks, a
 * test calls Config or SetBox, and the indexes of the looks still active are compared. Config
 * picks the equipped box for the player's set and a random look for another, then turns the set's
 * own object off.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/play/Boxes.h"
#include "game/save/BoxModels.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using namespace playtest;

class BoxesTest : public PlayFixture {
protected:
    Boxes& MakeSet(bool isMine, int looks = 6) {
        auto& set = engine::GameObject::Create("Boxes");
        auto& boxes = set.AddComponent<Boxes>();
        boxes.IsMine = isMine;
        for (int i = 0; i < looks; ++i) {
            auto& look = engine::GameObject::Create("Look");
            look.transform().SetParent(&set.transform(), false);
            boxes.BoxList.emplace_back(look);
        }
        return boxes;
    }
    // Reads each look's own flag, so the result holds even when the set itself is inactive.
    static std::vector<int> Shown(const Boxes& boxes) {
        std::vector<int> out;
        for (std::size_t i = 0; i < boxes.BoxList.size(); ++i)
            if (boxes.BoxList[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(BoxesTest, ThePlayersSetShowsTheEquippedBoxAndPutsItselfAway) {
    BoxModels::Equip(2);
    Boxes& boxes = MakeSet(true);
    boxes.Config();
    EXPECT_EQ(Shown(boxes), std::vector<int>{2});
    EXPECT_FALSE(boxes.gameObject().activeSelf());
}

TEST_F(BoxesTest, AnotherSetShowsOneRandomLook) {
    std::set<int> seen;
    // With three looks and even draws, the chance that 60 sets miss one of them is about 3 *
    // (2/3)^60, too small to disturb the test.
    for (int i = 0; i < 60; ++i) {
        Boxes& boxes = MakeSet(false, 3);
        boxes.Config();
        const std::vector<int> shown = Shown(boxes);
        ASSERT_EQ(shown.size(), 1u);
        seen.insert(shown[0]);
        EXPECT_FALSE(boxes.gameObject().activeSelf());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(BoxesTest, SetBoxOutsideTheLooksHidesThemAll) {
    Boxes& boxes = MakeSet(false, 3);
    for (int id : {-1, 3, 7}) {
        SCOPED_TRACE(id);
        // Shows a valid look first, so that the call with a bad index has something to hide.
        boxes.SetBox(1);
        boxes.SetBox(id);
        EXPECT_TRUE(Shown(boxes).empty());
    }
}

}  // namespace
