#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;

// A character's body as a chain of rigid bodies (hips, torso, head, limbs) held together by
// CharacterJoints. Alive, every bone is kinematic and rides with the character, in the pose it
// was made in; dead, the bones are let go and fall under gravity as one limp body, the joints
// holding them together. Reset brings the bones back to their pose on the character.
//
// While limp the bones are moved by the physics alone: the character they hang on is expected
// to stand still (moving it teleports the bones with it). The bones are best kept side by side
// under one parent rather than one inside the other, so one bone's fall never moves another.
class Ragdoll : public Component {
public:
    std::vector<Ref<Rigidbody>> bones;

    bool IsDead() const { return _isDead; }

    // Remembers the pose of every bone on the character and makes it kinematic.
    void Awake() override;

    // Limp: every bone dynamic, at rest, with gravity. Does nothing when already limp.
    void SetDead();
    // Back on the character: every bone kinematic again in its remembered pose.
    void Reset();

private:
    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    std::vector<Pose> _rest;
    bool _isDead = false;
};

}  // namespace engine
