#pragma once

// A prank level built in code around the player of PlayerFixture: the throwing hand and the
// throw animation with its release and end events, a joystick and the pointing hand on the game
// manager, the item lying ahead of the start, the finish spot further on and the target behind
// it, the flying copy's template, the path drawing, and family members that write down what the
// level asks of them.

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/input/Joystick.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/ItemClaim.h"
#include "game/play/ItemThrow.h"
#include "game/play/LevelPrank.h"
#include "game/play/P_NavmeshDraw.h"
#include "game/play/P_ThrowAnim.h"
#include "game/play/P_ThrowHand.h"
#include "game/play/RagdollBase.h"
#include "game/play/ThrowFinish.h"

namespace playertest {

// A family member that writes down every call of the prank level, as "<name> <call>".
class FamilyProbe : public RagdollBase {
public:
    std::vector<std::string>* calls = nullptr;
    void EndGame() override { Note("EndGame"); }
    void Follow() override {
        Note("Follow");
        RagdollBase::Follow();
    }
    void Cry() override { Note("Cry"); }
    void CatchNoFollow() override {
        Note("CatchNoFollow");
        RagdollBase::CatchNoFollow();
    }

private:
    void Note(const char* call) {
        if (calls) calls->push_back(gameObject().name() + " " + call);
    }
};

class PrankFixture : public PlayerFixture {
protected:
    static constexpr float kLaunchSpeed = 12.f;

    engine::Ref<P_ThrowHand> hand;
    engine::Ref<P_ThrowAnim> throwAnim;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::GameObject> touchHand;
    engine::Ref<ItemClaim> item;
    engine::Ref<engine::GameObject> itemEffect;
    engine::Ref<ThrowFinish> finish;
    engine::Ref<engine::GameObject> target;
    engine::Ref<ItemThrow> thrownTemplate;
    engine::Ref<engine::Transform> babyPosition;
    engine::Ref<LevelPrank> prank;
    std::vector<std::string> familyCalls;
    engine::Ref<P_NavmeshDraw> pathDraw;
    int wins = 0, itemsBack = 0;

    PrankFixture() {
        MakeThrowingHand();
        MakeJoystick();
        pathDraw = engine::GameObject::Create("NavmeshDraw").AddComponent<P_NavmeshDraw>();
        MakeLevel();
    }

    void MakeThrowingHand() {
        auto& model = animator->gameObject();
        animator->states.push_back({"Throw", 0.5f, false});
        animator->parameters.push_back({"Throw", engine::AnimatorParameterType::Trigger});
        animator->transitions.push_back({"Any", "Throw", engine::AnimatorConditionMode::Trigger, "Throw"});
        animator->transitions.push_back({"Throw", "Grounded", engine::AnimatorConditionMode::None, "", 0.f, true, 1.f});
        animator->events.push_back({"Throw", 0.5f, "ThrowObject"});
        animator->events.push_back({"Throw", 0.95f, "EndThrowObject"});
        // it woke with no states: enabled again, it starts over with them
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        throwAnim = model.AddComponent<P_ThrowAnim>();
        auto& player = controller->gameObject();
        // Over the head: the flying copy leaves clear of the player's own capsule.
        auto& point = Child(player, "ThrowPoint");
        point.transform().SetLocalPosition({0.f, 2.3f, 0.f});
        auto& h = player.AddComponent<P_ThrowHand>();
        h.ThrowAnim = throwAnim;
        h.ThrowPoint = point.transform();
        h.LaunchSpeed = kLaunchSpeed;
        controller->ThrowHand = h;
        hand = h;
    }

    void MakeJoystick() {
        auto& stick = engine::GameObject::Create("PrankJoystick");
        joystick = stick.AddComponent<engine::Joystick>();
        manager->JoyStick = joystick;
        touchHand = engine::GameObject::Create("TouchHand");
        manager->TouchHand = touchHand;
    }

    engine::GameObject& Point(const char* name, const glm::vec3& at) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go;
    }

    void MakeLevel() {
        babyPosition = Point("BabyPosition", {0.f, 0.f, -6.f}).transform();

        auto& templates = engine::GameObject::Create("Templates");
        templates.SetActive(false);
        // the level's own hit effect, which the game scene's pool does not know yet
        auto& fx = Child(templates, "Fx_Hit");
        auto& thrown = Child(templates, "Thrown");
        thrown.SetTag(Tags::ItemThrow);
        auto& body = thrown.AddComponent<engine::Rigidbody>();
        body.mass = 0.5f;
        thrown.AddComponent<engine::SphereCollider>().radius = 0.15f;
        auto& flying = thrown.AddComponent<ItemThrow>();
        flying.Rigid = body;
        flying.EffectFx = fx.transform();
        thrownTemplate = flying;

        auto& lying = Point("Item", {0.f, 0.5f, -2.f});
        lying.SetTag(Tags::ItemClaim);
        auto& box = lying.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        itemEffect = Child(lying, "Effect");
        auto& claim = lying.AddComponent<ItemClaim>();
        claim.Box = box;
        claim.Effect = itemEffect;
        claim.ItemThrowPrefabs = flying;
        item = claim;

        auto& spot = Point("Finish", {0.f, 0.f, 6.f});
        auto& area = spot.AddComponent<engine::BoxCollider>();
        area.isTrigger = true;
        area.size = {2.f, 2.f, 2.f};
        area.center = {0.f, 1.f, 0.f};
        finish = spot.AddComponent<ThrowFinish>();

        auto& t = Point("Target", {0.f, 1.f, 12.f});
        t.SetTag(Tags::TargetThrow);
        auto& aim = t.AddComponent<engine::SphereCollider>();
        aim.isTrigger = true;
        aim.radius = 0.6f;
        target = t;

        auto& level = engine::GameObject::Create("LevelPrank");
        level.SetActive(false);
        auto& p = level.AddComponent<LevelPrank>();
        p.BabyPosition = babyPosition;
        for (const char* name : {"Dad", "Mum", "Granny"}) {
            auto& member = engine::GameObject::Create(name).AddComponent<FamilyProbe>();
            member.calls = &familyCalls;
            p.FamilyAllList.emplace_back(member);
            if (std::string(name) != "Granny") p.FamilyFollowList.emplace_back(member);
            if (std::string(name) == "Granny") p.FamilyCatchItemList.emplace_back(member);
        }
        p.WinCallback.Add([this] { ++wins; });
        p.ItemBackCallback.Add([this] { ++itemsBack; });
        prank = p;
        level.SetActive(true);
    }

    // The player put down at `at`, as a walk there would end.
    void StandAt(const glm::vec3& at) {
        auto& spot = Point("Spot", at);
        controller->SetPosition(spot.transform());
        Frames(3);
    }
    void TakeItem() { StandAt(item->transform().position() - glm::vec3(0.f, 0.5f, 0.f)); }
    void ReachFinish() { StandAt(finish->transform().position()); }

    void Touch() { joystick->OnPointerDown(engine::PointerEventData{0}); }
    void LetGo() { joystick->OnPointerUp(engine::PointerEventData{0}); }

    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        out.swap(familyCalls);
        return out;
    }
};

}  // namespace playertest
