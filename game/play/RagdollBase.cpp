/*
 * Plays animator states named after enum members and makes the body go limp on a hit. Trigger and
 * collision contacts both end in HitBy, so either kind of contact counts.
 */
#include "game/play/RagdollBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Ragdoll.h"
#include "game/foundation/GameEnumFields.h"
#include "game/foundation/Tags.h"

REGISTER_COMPONENT(RagdollBase, Type, Anim, Puppet, AreaAttack, Speed, Mask, AngryEffect);

void RagdollBase::Awake() {
    MonoBase::Awake();
    PlayAnimation(Type);
}

void RagdollBase::Follow() {
    OnAngryFollow.Invoke();
}

void RagdollBase::CatchNoFollow() {
    OnCry.Invoke();
    PlayAnimation(GameEnum::FamilyAnimType::Cry);
}

void RagdollBase::PlayAnimation(GameEnum::FamilyAnimType type) {
    // The state name comes from the enum member's name, so renaming one without the other breaks
    // the pose.
    if (Anim) Anim->Play(GameEnum::Name(type));
}

void RagdollBase::OnTriggerEnter(engine::Collider& other) {
    HitBy(other);
}

void RagdollBase::OnCollisionEnter(engine::Collision& collision) {
    HitBy(collision.collider());
}

void RagdollBase::HitBy(const engine::Collider& other) {
    if (other.CompareTag(Tags::ItemThrow) && Puppet) Puppet->SetDead();
}
