/*
 * Hands a level item over to the hand that takes it. The pull, the collider and the highlight go
 * off before the item is parented, and OnClaim is raised last, so its listeners find the item
 * already in place.
 */
#include "game/play/ItemClaim.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/GameEnumFields.h"
#include "game/foundation/SoundUtils.h"
#include "game/play/ItemThrow.h"
#include "game/play/MagnetComponent.h"

REGISTER_COMPONENT(ItemClaim, LaunchType, Box, Effect, ItemThrowPrefabs);

void ItemClaim::Start() {
    _magnet.Reset(gameObject().GetComponent<MagnetComponent>());
}

void ItemClaim::Claim(engine::Transform& t) {
    if (_magnet) _magnet->Stop();
    if (Box) Box->SetEnabled(false);
    if (Effect) Effect->SetActive(false);
    SetParent(t);
    Pellan::SoundUtils::ClaimItem();
    OnClaim.Invoke();
}

void ItemClaim::SetParent(engine::Transform& t) {
    transform().SetParent(&t, true);
    // Set after the parenting, since a local position is measured from the new parent.
    transform().SetLocalPosition(glm::vec3(0.f));
}

void ItemClaim::Destroy() {
    engine::Destroy(gameObject());
}
