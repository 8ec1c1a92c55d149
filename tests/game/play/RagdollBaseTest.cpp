/*
 * Builds a posed character by hand and checks what starts its pose, what makes it cry and what
 * makes it go limp. The fixture assembles the object while it is inactive, joins three bodies into
 * a ragdoll and activates it once the component's references are set. The tests then either call
 * the component directly or drop a tagged ball through its trigger and let physics run. Results
 * are read from the animator, the ragdoll's state and the height of the head.
 */
#include "game/play/RagdollBase.h"

#include "PlayerFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/SphereCollider.h"

namespace playertest {
namespace {

// A sitting family member: a ragdoll of hips, torso and head under a trigger that hears what
// flies into it.
class RagdollBaseTest : public PlayerFixture {
protected:
    engine::Ref<RagdollBase> member;
    engine::Ref<engine::Ragdoll> puppet;
    engine::Ref<engine::Rigidbody> head;

    RagdollBaseTest() {
        auto& go = engine::GameObject::Create("Granny");
        // Inactive while it is assembled, so that nothing on it is enabled before Type, Anim and
        // Puppet are set below.
        go.SetActive(false);
        go.transform().SetPosition({3.f, 0.f, 3.f});
        auto& anim = go.AddComponent<engine::Animator>();
        anim.states = {{"Idle"}, {"Phone"}, {"Cry"}};
        auto& reach = go.AddComponent<engine::CapsuleCollider>();
        reach.isTrigger = true;
        reach.radius = 0.5f;
        reach.height = 2.4f;
        // Half the height of 2.4, so the capsule stands on the object's origin and reaches above
        // the head, whose top is at 1.8 + 0.15 = 1.95.
        reach.center = {0.f, 1.2f, 0.f};
        auto& bones = Child(go, "Bones");
        std::vector<engine::Ref<engine::Rigidbody>> list;
        engine::Rigidbody* previous = nullptr;
        // Listed from the bottom up, because each bone is joined to the one before it; the hips
        // come first and get no joint.
        for (auto [name, y, h] : {std::tuple{"Hips", 0.9f, 0.3f}, {"Torso", 1.35f, 0.5f}, {"Head", 1.8f, 0.3f}}) {
            auto& bone = Child(bones, name);
            bone.transform().SetLocalPosition({0.f, y, 0.f});
            bone.AddComponent<engine::BoxCollider>().size = {0.4f, h, 0.3f};
            auto& body = bone.AddComponent<engine::Rigidbody>();
            if (previous) {
                auto& joint = bone.AddComponent<engine::CharacterJoint>();
                joint.connectedBody = previous;
                // The bottom face of the bone: the head, 0.3 high, turns about a point 0.15 below
                // its centre.
                joint.anchor = {0.f, -h / 2.f, 0.f};
            }
            previous = &body;
            list.emplace_back(body);
        }
        head = list.back();
        auto& ragdoll = go.AddComponent<engine::Ragdoll>();
        ragdoll.bones = list;
        auto& base = go.AddComponent<RagdollBase>();
        base.Type = GameEnum::FamilyAnimType::Phone;
        base.Anim = anim;
        base.Puppet = ragdoll;
        go.SetActive(true);
        member = base;
        puppet = ragdoll;
    }

    // A ball tagged `tag` dropped onto the member's head.
    void Drop(const char* tag) {
        auto& ball = engine::GameObject::Create("Ball");
        ball.SetTag(tag);
        // Straight above the member, so the ball falls through the trigger without any push.
        ball.transform().SetPosition({3.f, 4.f, 3.f});
        ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<engine::SphereCollider>().radius = 0.2f;
        RunSeconds(1.5f);
    }
};

TEST_F(RagdollBaseTest, PlaysItsPoseFromTheStartAndCriesWhenTheItemIsTaken) {
    Frames(1);
    EXPECT_TRUE(member->Anim->IsInState("Phone"));
    int cries = 0;
    member->OnCry.Add([&] { ++cries; });
    member->CatchNoFollow();
    EXPECT_EQ(cries, 1);
    EXPECT_TRUE(member->Anim->IsInState("Cry"));
}

TEST_F(RagdollBaseTest, OnlyAThrownItemLaysItLimp) {
    Frames(1);
    Drop(Tags::ItemClaim);
    EXPECT_FALSE(puppet->IsDead());
    // The member stands at y 0, so 1.8 is the height the head was built at: the bones have not
    // moved.
    EXPECT_NEAR(head->transform().position().y, 1.8f, 1e-3f);

    Drop(Tags::ItemThrow);
    EXPECT_TRUE(puppet->IsDead());
    EXPECT_LT(head->transform().position().y, 1.f) << "the body fell";
}

}  // namespace
}  // namespace playertest
