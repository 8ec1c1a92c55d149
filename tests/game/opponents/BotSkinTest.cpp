/*
 * Checks that choosing a skin by id activates the one model with that id and hides the others, or
 * hides them all when no model matches.
 */
#include "game/opponents/BotSkin.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/opponents/Skin.h"

namespace {

TEST(BotSkinTest, ShowsOnlyTheSkinWithTheIdAndNoneForZeroOrAnUnknownId) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Bot");
    BotSkin& skins = go.AddComponent<BotSkin>();
    std::vector<Skin*> models;
    // The ids do not follow the list positions: a lookup by index would show the model with id 3
    // for 0 and find nothing for 3.
    for (int id : {3, 1, 2}) {
        engine::GameObject& model = engine::GameObject::Create("Skin");
        model.transform().SetParent(&go.transform());
        Skin& skin = model.AddComponent<Skin>();
        skin.Id = id;
        skins.SkinList.emplace_back(&skin);
        models.push_back(&skin);
    }
    const auto shown = [&] {
        std::vector<int> ids;
        for (Skin* s : models)
            if (s->gameObject().activeSelf()) ids.push_back(s->Id);
        return ids;
    };

    struct Case {
        int id;
        std::vector<int> shown;
    };
    // The cases share one object, so 0 and 7 each follow a visible skin and prove that the
    // previous one is hidden.
    for (const Case& c : {Case{2, {2}}, Case{3, {3}}, Case{0, {}}, Case{1, {1}}, Case{7, {}}, Case{-1, {}}}) {
        skins.SetSkin(c.id);
        EXPECT_EQ(shown(), c.shown) << "SetSkin(" << c.id << ")";
    }
}

}  // namespace
