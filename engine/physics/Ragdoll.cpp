/*
 * Switches a set of bodies between following their transforms and falling freely by flipping
 * isKinematic on each. Awake stores one local pose per entry of bones and Reset reads it back by
 * the same index, so the list must keep its order in between.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

REGISTER_COMPONENT(Ragdoll, bones);

void Ragdoll::Awake() {
    _rest.clear();
    for (const Ref<Rigidbody>& bone : bones) {
        Pose pose;
        if (bone) {
            pose = {bone->transform().localPosition(), bone->transform().localRotation()};
            bone->isKinematic = true;
            bone->useGravity = true;
        }
        // Empty entries store a default pose too, which keeps _rest[i] matched to bones[i].
        _rest.push_back(pose);
    }
}

void Ragdoll::SetDead() {
    if (_isDead) return;
    _isDead = true;
    for (const Ref<Rigidbody>& bone : bones) {
        if (!bone) continue;
        bone->isKinematic = false;
        bone->useGravity = true;
    }
}

void Ragdoll::Reset() {
    _isDead = false;
    for (std::size_t i = 0; i < bones.size() && i < _rest.size(); ++i) {
        Rigidbody* bone = bones[i].Get();
        if (!bone) continue;
        bone->transform().SetLocalPosition(_rest[i].position);
        bone->transform().SetLocalRotation(_rest[i].rotation);
        // Still dynamic here: the body is put on its pose at once rather than pushed there.
        bone->SetVelocity(glm::vec3(0.f));
        bone->SetAngularVelocity(glm::vec3(0.f));
        bone->isKinematic = true;
    }
}

}  // namespace engine
