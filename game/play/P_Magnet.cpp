/*
 * Does nothing until ActiveMagnet raises the flag; from then on Update marks, each frame, the
 * magnet items that overlap a sphere around this object.
 */
#include "game/play/P_Magnet.h"

#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/play/MagnetComponent.h"

REGISTER_COMPONENT(P_Magnet, Radius, Mask, MagnetUi, MagnetEffect);

void P_Magnet::ActiveMagnet() {
    _isMagnet = true;
    if (MagnetUi) MagnetUi->SetActive(true);
    if (MagnetEffect) MagnetEffect->gameObject().SetActive(true);
}

void P_Magnet::Update() {
    if (!_isMagnet) return;
    const glm::vec3 centre = transform().position();
    // The cast turns a Mask of -1 into 0xFFFFFFFF, so every layer bit is set for the query.
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(centre, Radius, static_cast<std::uint32_t>(Mask))) {
        if (auto* magnet = collider->gameObject().GetComponent<MagnetComponent>()) magnet->IsMagnet = true;
    }
    if (MagnetEffect) MagnetEffect->SetPosition(centre);
}
