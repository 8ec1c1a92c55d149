/*
 * Hides the tutorial and arrow when the player touches the box, whether the contact arrives as a
 * collision or as a trigger entry.
 */
#include "game/play/Box.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/foundation/Tags.h"

REGISTER_COMPONENT(Box, Tutorial, Arrow);

void Box::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider().CompareTag(Tags::Player)) HideHints();
}

void Box::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) HideHints();
}

void Box::HideHints() {
    // Either hint may be unset, so each is checked on its own.
    if (Tutorial) Tutorial->SetActive(false);
    if (Arrow) Arrow->SetActive(false);
}
