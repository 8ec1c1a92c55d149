/*
 * Checks that a started magnet marks items by distance and by layer, and that it shows its UI and
 * carries its effect along. The items have no flying speed, so their distances stay known.
 */
#include "game/play/P_Magnet.h"

#include "PlayerFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/MagnetComponent.h"

namespace playertest {
namespace {

using P_MagnetTest = PlayerFixture;

TEST_F(P_MagnetTest, OnceOnItAttractsItemsWithinItsRadiusOnItsLayers) {
    // Builds an item with a trigger collider, so that a physics query can find it, on the given
    // layer.
    auto makeItem = [](const char* name, glm::vec3 at, int layer) -> MagnetComponent& {
        auto& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().isTrigger = true;
        return go.AddComponent<MagnetComponent>();
    };
    MagnetComponent& near = makeItem("near", {2.f, 0.f, 0.f}, 8);
    MagnetComponent& far = makeItem("far", {10.f, 0.f, 0.f}, 8);
    MagnetComponent& otherLayer = makeItem("other", {1.f, 0.f, 0.f}, 9);
    for (MagnetComponent* m : {&near, &far, &otherLayer}) m->SpeedFly = 0.f;  // keep them where they are

    auto& magnet = engine::GameObject::Create("Magnet").AddComponent<P_Magnet>();
    magnet.Radius = 3.f;
    // One bit per layer: 1 << 8 covers layer 8 and leaves out layer 9.
    magnet.Mask = 1 << 8;
    auto& ui = engine::GameObject::Create("MagnetUi");
    ui.SetActive(false);
    auto& effect = engine::GameObject::Create("MagnetEffect");
    effect.SetActive(false);
    magnet.MagnetUi = ui;
    magnet.MagnetEffect = effect.transform();
    magnet.transform().SetPosition({0.f, 0.f, 0.f});

    Frames(2);
    EXPECT_FALSE(near.IsMagnet);  // off until started

    magnet.ActiveMagnet();
    EXPECT_TRUE(ui.activeSelf());
    EXPECT_TRUE(effect.activeSelf());
    // From here the items are 1.5, 9.5 and 0.5 away. The last is the closest of all, so just its
    // layer can keep it out.
    magnet.transform().SetPosition({0.5f, 0.f, 0.f});
    Frames(1);
    EXPECT_TRUE(near.IsMagnet);
    EXPECT_FALSE(far.IsMagnet);
    EXPECT_FALSE(otherLayer.IsMagnet);
    EXPECT_EQ(effect.transform().position(), glm::vec3(0.5f, 0.f, 0.f));
}

}  // namespace
}  // namespace playertest
