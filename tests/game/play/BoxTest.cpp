/*
 * Checks that a box hides its two hint objects when the player touches it and keeps them when a
 * bot does. A test places the character on the box by setting its position and then runs a few
 * frames so that physics can report the contact. The player's case is run with a solid collider
 * and with a trigger, which reach the box through different callbacks.
 */
#include <gtest/gtest.h>

#include "game/play/Box.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using namespace playtest;

// Counts the contacts the box hears, so a test knows a touch happened.
class ContactProbe : public engine::Component {
public:
    int contacts = 0;
    void OnCollisionEnter(engine::Collision&) override { ++contacts; }
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
};

class BoxTest : public PlayFixture {
protected:
    Box& MakeBox(bool trigger) {
        auto& go = engine::GameObject::Create("Box");
        go.SetTag(Tags::Box);
        go.transform().SetPosition({5.f, 0.f, 0.f});
        auto& box = go.AddComponent<Box>();
        box.Tutorial = engine::GameObject::Create("Tutorial");
        box.Arrow = engine::GameObject::Create("Arrow");
        // Without gravity the box stays at its place while the test moves the character to it.
        go.AddComponent<engine::Rigidbody>().useGravity = false;
        go.AddComponent<engine::BoxCollider>().isTrigger = trigger;
        return box;
    }
};

TEST_F(BoxTest, ThePlayersTouchHidesTheHintsWhetherCollisionOrTrigger) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger);
        MakePlayer(1, true);
        Box& box = MakeBox(trigger);
        engine.RunFrames(2);
        EXPECT_TRUE(box.Tutorial->activeSelf());
        player->transform().SetPosition(box.transform().position() + glm::vec3(0.6f, 0.f, 0.f));
        engine.RunFrames(3);
        EXPECT_FALSE(box.Tutorial->activeSelf());
        EXPECT_FALSE(box.Arrow->activeSelf());
        // Both rounds share one engine, so all objects are destroyed and a tick is run to let the
        // removal finish before the next player and box are made.
        for (auto& go : engine.Objects()) engine::Destroy(*go);
        engine.Tick(kFrame);
    }
}

TEST_F(BoxTest, OtherTouchesLeaveTheHints) {
    BotAI& bot = MakeBot(1, {0.f, 0.f, 0.f}, true);
    Box& box = MakeBox(false);
    auto& probe = box.gameObject().AddComponent<ContactProbe>();
    engine.RunFrames(2);
    bot.transform().SetPosition(box.transform().position() + glm::vec3(0.6f, 0.f, 0.f));
    engine.RunFrames(3);
    // Proves that the bot really touched the box; without a contact, hints that stay visible would
    // say nothing.
    ASSERT_GT(probe.contacts, 0);
    EXPECT_TRUE(box.Tutorial->activeSelf());
    EXPECT_TRUE(box.Arrow->activeSelf());
}

}  // namespace
