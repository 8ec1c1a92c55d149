/*
 * Enters each collider in the current UI2DSystem when it awakes, and resolves a collision's object
 * through the other collider.
 */
#include "engine/ui/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Collision2D.h"
#include "engine/ui/UI2DSystem.h"

namespace engine {

REGISTER_COMPONENT(engine::Collider2D, isTrigger, offset);

void Collider2D::Awake() {
    UI2DSystem::Current().Register(*this);
}

GameObject& Collision2D::gameObject() const {
    return otherCollider->gameObject();
}

}  // namespace engine
