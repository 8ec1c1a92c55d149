#pragma once

#include <glm/vec3.hpp>

#include "engine/character/CharacterMovement.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace chartest {

// A static box of `size` centred at `centre`.
inline engine::GameObject& MakeBlock(const char* name, glm::vec3 centre, glm::vec3 size) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(centre);
    go.AddComponent<engine::BoxCollider>().size = size;
    return go;
}

// A 40 x 40 floor whose top is y = 0.
inline engine::GameObject& MakeFloor() {
    return MakeBlock("floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
}

// A character 2 high and 0.4 around, its feet at `feet`.
inline engine::ThirdPersonCharacter& MakeCharacter(glm::vec3 feet = {0.f, 0.f, 0.f}) {
    auto& go = engine::GameObject::Create("character");
    go.transform().SetPosition(feet);
    go.AddComponent<engine::Rigidbody>();
    auto& capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2.f;
    capsule.center = {0.f, 1.f, 0.f};
    go.AddComponent<engine::CharacterMovement>();
    return go.AddComponent<engine::ThirdPersonCharacter>();
}

}  // namespace chartest
