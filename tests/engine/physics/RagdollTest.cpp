#include "engine/physics/Ragdoll.h"

#include <cmath>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() { engine.AddSystem(physics); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02f);
    }

    void Floor() {
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<BoxCollider>().size = {20.f, 1.f, 20.f};
    }

    static Rigidbody& Bone(const char* name, Transform* parent, glm::vec3 at, glm::vec3 size) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(parent, false);
        go.transform().SetLocalPosition(at);
        go.AddComponent<BoxCollider>().size = size;
        auto& body = go.AddComponent<Rigidbody>();
        body.isKinematic = true;
        return body;
    }

    static CharacterJoint& Join(Rigidbody& child, Rigidbody* parent, glm::vec3 anchor, float swing = 40.f) {
        auto& joint = child.gameObject().AddComponent<CharacterJoint>();
        joint.connectedBody = parent;
        joint.anchor = anchor;
        joint.swingLimit = swing;
        joint.twistLimit = 20.f;
        return joint;
    }

    Engine engine;
    PhysicsSystem physics;
};

// The world point of a bone's local point.
glm::vec3 At(const Rigidbody& bone, glm::vec3 local) {
    return bone.transform().TransformPoint(local);
}

TEST_F(RagdollTest, AJointedArmSwingsWithinItsLimitAndStaysOnItsShoulder) {
    GameObject& figure = GameObject::Create("Figure");
    Rigidbody& torso = Bone("Torso", &figure.transform(), {0.f, 3.f, 0.f}, {0.6f, 1.f, 0.4f});
    // Hangs from the torso's side; its shoulder is its top.
    Rigidbody& arm = Bone("Arm", &figure.transform(), {0.6f, 2.7f, 0.f}, {0.2f, 0.8f, 0.2f});
    CharacterJoint& shoulder = Join(arm, &torso, {0.f, 0.4f, 0.f}, 30.f);
    Frames(1);
    EXPECT_TRUE(shoulder.IsJoined());
    // Two kinematic bodies: nothing for the joint to do yet.
    EXPECT_FALSE(shoulder.IsHolding());

    arm.isKinematic = false;
    Frames(1);
    EXPECT_TRUE(shoulder.IsHolding());
    const glm::vec3 pivot = At(torso, {0.6f, 0.1f, 0.f});
    arm.AddForce({6.f, 0.f, 0.f}, ForceMode::VelocityChange);
    float widest = 0.f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // The shoulder stays where the torso holds it...
        EXPECT_LT(glm::distance(At(arm, {0.f, 0.4f, 0.f}), pivot), 0.05f) << "step " << i;
        // ...and the arm never swings much past its cone of 30 degrees.
        const glm::vec3 along = glm::normalize(At(arm, {0.f, 0.4f, 0.f}) - At(arm, {0.f, -0.4f, 0.f}));
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(along.y, -1.f, 1.f))));
    }
    EXPECT_GT(widest, 20.f);
    EXPECT_LT(widest, 40.f);
}

TEST_F(RagdollTest, AJointGoesWithItsBodyAndIsMadeAgainWhenTheBodyComesBack) {
    GameObject& post = GameObject::Create("Post");
    // Held to the world: a weight on a string.
    Rigidbody& weight = Bone("Weight", &post.transform(), {0.f, 2.f, 0.f}, {0.3f, 0.3f, 0.3f});
    weight.isKinematic = false;
    CharacterJoint& string = Join(weight, nullptr, {0.f, 1.f, 0.f});
    Frames(1);
    ASSERT_TRUE(string.IsHolding());
    EXPECT_EQ(physics.World().JointCount(), 1u);

    weight.gameObject().SetActive(false);
    EXPECT_EQ(physics.World().JointCount(), 0u);
    EXPECT_FALSE(string.IsJoined());

    weight.gameObject().SetActive(true);
    Frames(100);
    EXPECT_TRUE(string.IsHolding());
    // Still hanging from the same point, a metre under it.
    EXPECT_NEAR(weight.transform().position().y, 2.f, 0.05f);

    Destroy(weight.gameObject());
    Frames(1);
    EXPECT_EQ(physics.World().JointCount(), 0u);
}

TEST_F(RagdollTest, GoingLimpTheBodyFallsInOnePieceAndResetPutsItBack) {
    Floor();
    GameObject& figure = GameObject::Create("Figure");
    // Made inactive, as a document is: the controller wakes with its bones set.
    figure.SetActive(false);
    figure.transform().SetPosition({2.f, 0.f, 1.f});
    GameObject& bonesRoot = GameObject::Create("Bones");
    bonesRoot.transform().SetParent(&figure.transform(), false);
    Transform* under = &bonesRoot.transform();
    Rigidbody& hips = Bone("Hips", under, {0.f, 1.f, 0.f}, {0.5f, 0.3f, 0.3f});
    Rigidbody& torso = Bone("Torso", under, {0.f, 1.5f, 0.f}, {0.5f, 0.6f, 0.3f});
    Rigidbody& head = Bone("Head", under, {0.f, 2.05f, 0.f}, {0.3f, 0.3f, 0.3f});
    Join(torso, &hips, {0.f, -0.3f, 0.f});
    Join(head, &torso, {0.f, -0.2f, 0.f});
    auto& ragdoll = figure.AddComponent<Ragdoll>();
    ragdoll.bones = {Ref<Rigidbody>(&hips), Ref<Rigidbody>(&torso), Ref<Rigidbody>(&head)};
    figure.SetActive(true);

    // Alive, the bones stand where they were made, floor or no floor under them.
    Frames(50);
    EXPECT_FALSE(ragdoll.IsDead());
    EXPECT_NEAR(head.transform().position().y, 2.05f, 1e-4f);

    ragdoll.SetDead();
    // A little shove, as a thrown item gives it.
    Frames(1);
    torso.AddForce({0.f, 0.f, 3.f}, ForceMode::VelocityChange);
    Frames(250);
    EXPECT_TRUE(ragdoll.IsDead());
    // Down on the floor, nothing sunk through it.
    for (const Rigidbody* bone : {&hips, &torso, &head}) {
        EXPECT_LT(bone->transform().position().y, 0.6f) << bone->name();
        EXPECT_GT(bone->transform().position().y, 0.05f) << bone->name();
    }
    // Still one body: each joint holds its two bones together.
    EXPECT_LT(glm::distance(At(torso, {0.f, -0.3f, 0.f}), At(hips, {0.f, 0.15f, 0.f})), 0.1f);
    EXPECT_LT(glm::distance(At(head, {0.f, -0.15f, 0.f}), At(torso, {0.f, 0.3f, 0.f})), 0.1f);

    ragdoll.Reset();
    Frames(50);
    EXPECT_FALSE(ragdoll.IsDead());
    EXPECT_TRUE(hips.isKinematic && torso.isKinematic && head.isKinematic);
    EXPECT_NEAR(glm::distance(head.transform().position(), glm::vec3(2.f, 2.05f, 1.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(hips.transform().position(), glm::vec3(2.f, 1.f, 1.f)), 0.f, 1e-4f);
    EXPECT_NEAR(std::abs(torso.transform().rotation().w), 1.f, 1e-4f);

    // It rides with the character again, and can go limp a second time.
    figure.transform().SetPosition({-3.f, 0.f, 0.f});
    Frames(2);
    EXPECT_NEAR(torso.transform().position().x, -3.f, 1e-4f);
    ragdoll.SetDead();
    Frames(100);
    EXPECT_LT(head.transform().position().y, 0.6f);
}

}  // namespace
}  // namespace engine
