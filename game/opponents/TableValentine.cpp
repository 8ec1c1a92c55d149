/*
 * Breaks the table when something tagged Box reaches it, by trigger or by solid collision. Both
 * paths lead to Crash, which tells the mission first and then throws the listed items.
 */
#include "game/opponents/TableValentine.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/Tags.h"
#include "game/play/Mission.h"

REGISTER_COMPONENT(TableValentine, PositionBreak, ItemList);

namespace {
constexpr float kThrowForce = 100.f;
constexpr float kThrowTorque = 100.f;
}  // namespace

void TableValentine::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Box)) Crash();
}

void TableValentine::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider().CompareTag(Tags::Box)) Crash();
}

void TableValentine::Crash() {
    Mission::Instance().TableValentineCrash();
    for (const auto& item : ItemList) {
        if (!item) continue;
        // Each item gets (0, 100, 0) as force and (-100, 0, 0) as torque, so it is pushed up and
        // spun at once.
        item->AddForce(glm::vec3(0.f, kThrowForce, 0.f));
        // tipped over the table's left edge
        item->AddTorque(glm::vec3(-kThrowTorque, 0.f, 0.f));
    }
}
