#include "game/play/MagnetComponent.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/play/ItemBase.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(MagnetComponent, SpeedFly, IsMagnet);

void MagnetComponent::Start() {
    _itemBase = gameObject().GetComponent<ItemBase>();
}

void MagnetComponent::Update() {
    if (!IsMagnet || _isStop) return;
    // Once someone holds the item (carried or delivered) it belongs to its carry point or
    // slot; pulling it on would tear it off there.
    if (_itemBase && _itemBase->IsCatch()) return;
    if (!P_Controller::HasInstance()) return;
    const engine::Transform* target = P_Controller::Instance().TargetPoint.Get();
    if (!target) return;
    const glm::vec3 to = target->position();
    const glm::vec3 from = transform().position();
    const float step = SpeedFly * engine::Time::deltaTime();
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance < step || distance <= 0.f) {
        transform().SetPosition(to);
    } else {
        transform().SetPosition(from + delta / distance * step);
    }
}
