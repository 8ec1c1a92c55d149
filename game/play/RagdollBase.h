#pragma once

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"

namespace engine {
class Animator;
class Collider;
class Collision;
class Ragdoll;
}  // namespace engine

// A member of the family of a prank level: plays the pose of its Type (sitting, dancing, on the
// phone, ...) from its creation, reacts to the prank level (follow, cry, end) and goes limp when
// a thrown item hits it. The chasing kinds (Enemy, EnemyPath) build on it.
class RagdollBase : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    GameEnum::FamilyAnimType Type = GameEnum::FamilyAnimType::Idle;
    engine::Ref<engine::Animator> Anim;
    // The body that goes limp.
    engine::Ref<engine::Ragdoll> Puppet;
    // Attack radius, running speed and the player's layers for the attack test (chasing kinds).
    float AreaAttack = 0.f;
    float Speed = 0.f;
    int Mask = 0;
    engine::Ref<engine::GameObject> AngryEffect;
    // Raised when the character starts to follow (the angry voice hears it).
    engine::Callback<> OnAngryFollow;
    // Raised when the character starts to cry because the item was taken.
    engine::Callback<> OnCry;

    // The base's creation step, then the pose of Type.
    void Awake() override;

    // The prank level's calls. Base: EndGame nothing, Follow raises OnAngryFollow, Cry nothing,
    // CatchNoFollow raises OnCry and plays "Cry".
    virtual void EndGame() {}
    virtual void Follow();
    virtual void Cry() {}
    virtual void CatchNoFollow();

    // Plays the animator state named like the member.
    void PlayAnimation(GameEnum::FamilyAnimType type);

    // A thrown item's contact: the body goes limp.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void HitBy(const engine::Collider& other);
};
