/*
 * Tests making scene objects from prefab documents found by path, in the plain form, the form with
 * scale and position, and the typed form that returns a component. The fixture writes its own
 * small templates into a temporary directory used as the content root, so the tests do not depend
 * on the game's files. Document caching outlives a single test, so the cache is cleared both
 * before and after each one.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneDocuments.h"
#include "game/foundation/PrefapUtils.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

using Pellan::PrefapUtils;

// Counts its Awake calls, so a test can tell that a copy was woken exactly once.
class CrateLid : public engine::Component {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};
REGISTER_COMPONENT(CrateLid);

// Compares each component within 0.0001, as world positions worked out through a turned and scaled
// parent are not exact in floats.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

struct PrefapUtilsTest : ::testing::Test {
    zorv::test::TempDir temp;
    // Must come after `temp`, whose path it is given; members are initialised in the order they
    // are declared.
    zorv::test::ContentRoot content{temp.Path()};
    engine::Engine engine;

    PrefapUtilsTest() {
        // An output file stream does not create directories, so the folder has to exist before the
        // first Write into it.
        std::filesystem::create_directories(temp.Path() / "prefabs");
        Write("prefabs/Crate.json", R"({
            "name": "CrateTemplate",
            "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
            "components": {"CrateLid": {}},
            "children": [{"name": "Lid"}]
        })");
        Write("Level_0_1.json", R"({"name": "Level"})");
        engine::SceneDocuments::ClearCache();
    }
    ~PrefapUtilsTest() override { engine::SceneDocuments::ClearCache(); }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when Write returns.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(temp.Path() / relative) << text; }

    // Moved, turned and unevenly scaled, so a copy that merely kept its local values under this
    // parent would end up somewhere else in the world.
    engine::Transform& MovedParent() {
        auto& p = engine::GameObject::Create("Holder").transform();
        p.SetPosition({10.f, -4.f, 7.f});
        p.SetRotation(engine::Transform::Euler({0.f, 90.f, 30.f}));
        p.SetLocalScale({3.f, 0.5f, 2.f});
        return p;
    }
};

TEST_F(PrefapUtilsTest, AMissingTemplateGivesNullAndCreatesNothing) {
    // Taken before the calls so that a half-made object left behind by a failed load would show up
    // in the count.
    const std::size_t objects = engine.ObjectCount();
    EXPECT_EQ(PrefapUtils::LoadPrefab("prefabs/Nothing", true, nullptr), nullptr);
    EXPECT_EQ(PrefapUtils::LoadPrefab("prefabs/Nothing", true, nullptr, 2.f, {1.f, 1.f, 1.f}), nullptr);
    EXPECT_EQ(PrefapUtils::LoadPrefab<CrateLid>("prefabs/Nothing", true, nullptr), nullptr)
        << "the typed form checks too, rather than failing on nothing";
    EXPECT_EQ(engine.ObjectCount(), objects);
}

TEST_F(PrefapUtilsTest, AnInactiveCopyIsAlreadyUnderItsParent) {
    engine::Transform& parent = engine::GameObject::Create("Parent").transform();
    engine::GameObject* copy = PrefapUtils::LoadPrefab("prefabs/Crate", false, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), &parent);
    EXPECT_EQ(copy->name(), "Crate") << "named after the path, not the template";
    EXPECT_NE(copy->transform().Find("Lid"), nullptr);
}

TEST_F(PrefapUtilsTest, AnActiveCopyKeepsTheTemplatesWorldPlacementWhenParented) {
    engine::Transform& parent = MovedParent();
    engine::GameObject* copy = PrefapUtils::LoadPrefab("prefabs/Crate", true, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    // These are the template's own numbers read as a world position, although the parent sits at
    // (10, -4, 7).
    EXPECT_TRUE(Near(copy->transform().position(), {1.f, 2.f, 3.f}));
    EXPECT_EQ(copy->GetComponent<CrateLid>()->awakes, 1);

    engine::GameObject* level = PrefapUtils::LoadPrefab("Level_0_1", true, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level_0_1");
    EXPECT_EQ(level->transform().parent(), nullptr);
}

TEST_F(PrefapUtilsTest, ScaleAndPositionFormPutsTheCopyExactlyThere) {
    engine::Transform& parent = MovedParent();
    // The position is meant in world space but the scale is local: it replaces the template's 2
    // with 0.5 and is not corrected for the parent's scale.
    engine::GameObject* copy = PrefapUtils::LoadPrefab("prefabs/Crate", true, &parent, 0.5f, {4.f, 5.f, 6.f});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent);
    EXPECT_TRUE(Near(copy->transform().position(), {4.f, 5.f, 6.f}));
    EXPECT_TRUE(Near(copy->transform().localScale(), glm::vec3(0.5f)));
}

TEST_F(PrefapUtilsTest, TypedFormGivesTheCopysComponent) {
    CrateLid* lid = PrefapUtils::LoadPrefab<CrateLid>("prefabs/Crate", false, nullptr);
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->gameObject().name(), "Crate");
    // The level template lists no components, yet the typed form works, since every object has a
    // Transform.
    EXPECT_EQ(PrefapUtils::LoadPrefab<engine::Transform>("Level_0_1", true, nullptr)->gameObject().name(), "Level_0_1");
}

TEST_F(PrefapUtilsTest, CopiesAreNamedAfterTheLastPieceOfThePath) {
    // Slashes at the end or doubled in the middle do not count as pieces, so "/a/b//" gives "b"
    // and not an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Level_0_3", "Level_0_3"},
        {"levels/Level_0_3", "Level_0_3"},
        {"levels/Level_0_3/", "Level_0_3"},
        {"a//b", "b"},
        {"/a/b//", "b"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(PrefapUtils::NameFromPath(path), name) << path;
}

}  // namespace
