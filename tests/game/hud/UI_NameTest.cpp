/*
 * Checks the name labels: what text they show and which way they turn. SetName filters and
 * shortens the name before writing it, with rich text off. In each frame a label that has a camera
 * takes over its viewing direction, while one without a camera keeps its rotation. The camera
 * comes either from the test directly or from the player's controller, which hands its own to the
 * label it holds.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <string>

#include "HudScene.h"
#include "engine/ui/Text.h"
#include "game/hud/UI_Name.h"
#include "game/play/P_Controller.h"

namespace {

using hudtest::HudTest;

struct NameTest : HudTest {
    // Camera stays unset here, so a label turns only once a test or a controller assigns one.
    static UI_Name& MakeLabel(const glm::vec3& position) {
        auto& go = engine::GameObject::Create("Name");
        go.transform().SetPosition(position);
        auto& label = go.AddComponent<UI_Name>();
        label.TxtName = &go.AddComponent<engine::Text>();
        label.TxtName->text = "Player";
        return label;
    }
    static void ExpectSameDirection(const glm::vec3& a, const glm::vec3& b) {
        // The dot product of two unit vectors is the cosine of their angle; 0.9999 allows a
        // difference of about 0.8 degrees.
        EXPECT_GT(glm::dot(glm::normalize(a), glm::normalize(b)), 0.9999f) << a.x << "," << a.y << "," << a.z;
    }
};

TEST_F(NameTest, SetNameWritesTheLabel) {
    UI_Name& label = MakeLabel({0.f, 0.f, 0.f});
    EXPECT_EQ(label.TxtName->text, "Player");  // the scene's text until a bot names it
    label.SetName("Bob");
    EXPECT_EQ(label.TxtName->text, "Bob");
}

TEST_F(NameTest, ANameIsShownAsWrittenOnOneShortLine) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // Tags count as plain characters, so the markup row is cut after 16 of them, inside the
    // closing tag. Line breaks and tabs are dropped, while the byte FF, which can't occur in
    // UTF-8, becomes the three-byte replacement character U+FFFD.
    const Case cases[] = {
        {"markup", "<color=red>Bo</color>", "<color=red>Bo</c"},
        {"long", std::string(10000, 'W'), std::string(UI_Name::MaxLength, 'W')},
        {"control characters", "Al\nex\t", "Alex"},
        {"invalid UTF-8", "B\xFFo", "B\xEF\xBF\xBDo"},
        {"empty", "", ""},
    };
    UI_Name& label = MakeLabel({0.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label.SetName(c.name);
        EXPECT_FALSE(label.TxtName->richText);
        EXPECT_EQ(label.TxtName->PlainText(), c.shown);
    }
}

TEST_F(NameTest, LabelsFaceTheWayTheirCameraLooksWhereverTheyStand) {
    auto& camera = engine::GameObject::Create("Camera");
    camera.transform().SetEulerAngles({20.f, 30.f, 0.f});

    // The labels stand far apart on purpose: if they turned towards the camera's position, their
    // directions would differ.
    UI_Name& near = MakeLabel({1.f, 0.f, 2.f});
    UI_Name& far = MakeLabel({-40.f, 3.f, 25.f});
    near.Camera = &camera.transform();
    far.Camera = &camera.transform();
    Frames(1);
    ExpectSameDirection(near.transform().forward(), camera.transform().forward());
    ExpectSameDirection(far.transform().forward(), camera.transform().forward());

    // and keep following it
    camera.transform().SetEulerAngles({10.f, -120.f, 0.f});
    Frames(1);
    ExpectSameDirection(near.transform().forward(), camera.transform().forward());
}

TEST_F(NameTest, WithoutACameraTheLabelKeepsItsTurnAndMakesNoController) {
    UI_Name& label = MakeLabel({0.f, 0.f, 0.f});
    label.transform().SetEulerAngles({0.f, 45.f, 0.f});
    const glm::vec3 before = label.transform().forward();
    Frames(2);
    EXPECT_FALSE(P_Controller::HasInstance());
    ExpectSameDirection(label.transform().forward(), before);
}

TEST_F(NameTest, ThePlayerGivesItsOwnLabelItsCamera) {
    auto& camera = engine::GameObject::Create("Camera");
    auto& player = engine::GameObject::Create("Player").AddComponent<P_Controller>();
    player.CameraPlayer = &camera.transform();
    UI_Name& label = MakeLabel({0.f, 2.f, 0.f});
    player.Name = &label;
    Frames(1);
    EXPECT_EQ(label.Camera.Get(), &camera.transform());
}

}  // namespace
