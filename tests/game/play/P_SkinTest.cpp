/*
 * Checks how P_Skin picks which child model is active. Make builds a chooser with three models,
 * and Shown reads back the ids of those still switched on. Tests either call SetSkin and EquipSkin
 * directly or, with IsStart set, let the first frame show the skin saved through SkinModels. The
 * save must therefore be changed before that frame.
 */
#include "game/play/P_Skin.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/opponents/Skin.h"
#include "game/save/SkinModels.h"
#include "tests/support/FreshSave.h"

namespace {

// The player's skin chooser with models for skins 3, 1 and 2 (ids unique, not in order).
struct SkinTest : ::testing::Test {
    engine::Engine engine;
    engine::Ref<P_Skin> chooser;
    std::vector<Skin*> models;

    SkinTest() { zorv::test::FreshSave(3); }

    // IsStart is set before any frame runs, since the first frame acts on it. Calling Make again
    // adds a second chooser and appends to models.
    P_Skin& Make(bool isStart) {
        engine::GameObject& go = engine::GameObject::Create("Skins");
        P_Skin& skins = go.AddComponent<P_Skin>();
        skins.IsStart = isStart;
        for (int id : {3, 1, 2}) {
            engine::GameObject& model = engine::GameObject::Create("Skin_" + std::to_string(id));
            model.transform().SetParent(&go.transform());
            Skin& skin = model.AddComponent<Skin>();
            skin.Id = id;
            skins.SkinList.emplace_back(&skin);
            models.push_back(&skin);
        }
        chooser.Reset(&skins);
        return skins;
    }
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (Skin* s : models)
            if (s->gameObject().activeSelf()) ids.push_back(s->Id);
        return ids;
    }
};

TEST_F(SkinTest, SetSkinShowsOnlyThatSkinAndNoneForZeroOrAnIdNoSkinHas) {
    P_Skin& skins = Make(false);
    struct Case {
        int id;
        std::vector<int> shown;
    };
    // The cases run on one chooser, so each starts from what the last one left: 7 follows 1 and
    // must hide it, and 1 follows 0 and must bring a model back from none.
    for (const Case& c : {Case{2, {2}}, Case{3, {3}}, Case{0, {}}, Case{1, {1}}, Case{7, {}}, Case{-1, {}}}) {
        skins.SetSkin(c.id);
        EXPECT_EQ(Shown(), c.shown) << "SetSkin(" << c.id << ")";
        // An id without a model reads back as 0: after SetSkin(7) ShownId is 0, not 7.
        EXPECT_EQ(skins.ShownId(), c.shown.empty() ? 0 : c.shown[0]);
    }
}

TEST_F(SkinTest, TheFirstFrameShowsTheEquippedSkinWhenAskedTo) {
    // Buying also equips, so no call to Equip is needed here.
    SkinModels::Buy(3);
    Make(true);
    EXPECT_EQ(Shown().size(), 3u) << "nothing chosen before the first frame";
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Shown(), std::vector<int>{3});

    // Otherwise Shown would also count skin 3 of the first chooser and give 4 instead of 3.
    models.clear();
    Make(false);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(Shown().size(), 3u) << "without IsStart the scene's looks stay";
}

TEST_F(SkinTest, APreviewShowsAnotherSkinUntilTheEquippedOneIsShownAgain) {
    SkinModels::Buy(1);
    P_Skin& skins = Make(true);
    engine.Tick(1.f / 60.f);
    ASSERT_EQ(Shown(), std::vector<int>{1});

    skins.SetSkin(2);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_EQ(SkinModels::GetData().EquipId, 1) << "a look is not a purchase";
    skins.EquipSkin();
    EXPECT_EQ(Shown(), std::vector<int>{1});

    // the plain character when skin 0 is worn
    SkinModels::Equip(0);
    skins.EquipSkin();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
