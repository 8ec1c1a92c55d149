/*
 * Checks the guide that follows the player and turns an arrow to the nearest free item. Build
 * prepares a level, and the tests then move the player, let time pass and compare the guide's
 * position, target and arrow. Searching begins with StartGame and repeats every SearchSeconds, so
 * a new target may come late while following and turning go on in between. Lock and table mode
 * each switch off part of this.
 */
#include "game/play/P_Navigate.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayFixture.h"

namespace {

using playtest::PlayFixture;

// A Loop level of map 0: items on points 10 m apart along +x, the player at the start point
// (0, 0, -5), the guide arrow with a pivot that turns.
struct NavigateTest : PlayFixture {
    engine::Ref<engine::Transform> arrow;

    // The player comes first because the arrow hangs under navigate. The arrow is assigned before
    // StartLevel and starts hidden, so a visible arrow is the guide's doing.
    void Build() {
        MakePlayer();
        auto& pivot = engine::GameObject::Create("Arrow");
        pivot.transform().SetParent(&navigate->transform(), false);
        pivot.transform().SetLocalPosition({0.f, 0.2f, 0.f});
        pivot.SetActive(false);
        arrow.Reset(&pivot.transform());
        navigate->Arrow = arrow;
        StartLevel();
    }
    glm::vec3 Feet() const { return player->transform().position(); }
    bool ArrowShown() const { return arrow->gameObject().activeSelf(); }
    // The arrow looks from where it stands to `item`.
    void ExpectPointsAt(const ItemBase& item) const {
        const glm::vec3 way = glm::normalize(item.transform().position() - arrow->position());
        // A dot product above 0.9999 allows the direction to be off by about 0.8 degrees.
        EXPECT_GT(glm::dot(arrow->forward(), way), 0.9999f);
    }
    // Works out the expected target apart from the guide, by going through all spawned items.
    // Empty entries and held or delivered items are skipped. On equal distance the earlier item
    // stays, and with none free the result is null.
    ItemBase* NearestFree() const {
        ItemBase* best = nullptr;
        for (const auto& item : mission->SpawnedItems()) {
            if (!item || item->IsCatch() || item->IsComplete()) continue;
            if (!best || glm::distance(item->transform().position(), Feet()) <
                             glm::distance(best->transform().position(), Feet()))
                best = item.Get();
        }
        return best;
    }
    void Catch(ItemBase& item) {
        // A bare object holds the item, so it is taken without going through the player's carrier.
        auto& hand = engine::GameObject::Create("Hand");
        item.Catch(hand.transform());
    }
};

TEST_F(NavigateTest, BeforeTheHuntItFollowsThePlayerWithoutATargetOrAnArrow) {
    Build();
    player->transform().SetPosition({3.f, 0.f, 7.f});
    RunSeconds(3.f);
    EXPECT_EQ(navigate->transform().position(), Feet());
    EXPECT_EQ(navigate->Target(), nullptr) << "nothing searches before the start";
    EXPECT_FALSE(ArrowShown());
}

TEST_F(NavigateTest, FromTheStartOfTheHuntItPointsAtTheNearestFreeItem) {
    Build();
    mission->StartGame();
    // Slightly more than one search interval, so at least one search has run.
    RunSeconds(P_Navigate::SearchSeconds + 0.05f);
    ItemBase* first = NearestFree();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(navigate->Target(), first);
    EXPECT_TRUE(ArrowShown());
    ExpectPointsAt(*first);

    // walking about, the arrow goes along and keeps turning to its target
    player->transform().SetPosition({25.f, 0.f, 12.f});
    RunSeconds(0.1f);
    EXPECT_EQ(navigate->transform().position(), Feet());
    ExpectPointsAt(*first);

    // once someone holds it, the next search takes the item now nearest
    Catch(*first);
    RunSeconds(0.1f);
    EXPECT_FALSE(ArrowShown()) << "nothing to point at until then";
    // Together with the 0.1 s above this is longer than a full interval, so a search has run since
    // the item was taken.
    RunSeconds(P_Navigate::SearchSeconds);
    ItemBase* next = NearestFree();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(navigate->Target(), next);
    ExpectPointsAt(*next);
}

TEST_F(NavigateTest, ALockedArrowNeitherMovesNorTurnsUntilChecked) {
    Build();
    mission->StartGame();
    RunSeconds(1.f);
    ASSERT_NE(navigate->Target(), nullptr);
    navigate->Lock();
    // Position and rotation are noted under the lock and compared exactly after the player has
    // moved away, so even a small drift would fail.
    const glm::vec3 at = navigate->transform().position();
    const glm::quat turn = arrow->rotation();
    player->transform().SetPosition({-20.f, 0.f, 30.f});
    RunSeconds(1.f);
    EXPECT_EQ(navigate->transform().position(), at);
    EXPECT_EQ(arrow->rotation(), turn);

    // Check lifts the lock, and following and turning resume within 0.05 s.
    navigate->Check();
    RunSeconds(0.05f);
    EXPECT_EQ(navigate->transform().position(), Feet());
    ExpectPointsAt(*navigate->Target());
}

TEST_F(NavigateTest, InTableModeItFollowsButTurnsToNoItem) {
    Build();
    mission->StartGame();
    RunSeconds(1.f);
    ASSERT_NE(navigate->Target(), nullptr);
    // Following goes on in this mode while the arrow is hidden and keeps its last rotation, even
    // though a target had been found before.
    navigate->NavigateToTable();
    const glm::quat turn = arrow->rotation();
    player->transform().SetPosition({40.f, 0.f, -15.f});
    RunSeconds(1.f);
    EXPECT_EQ(navigate->transform().position(), Feet());
    EXPECT_EQ(arrow->rotation(), turn);
    EXPECT_FALSE(ArrowShown());
}

}  // namespace
