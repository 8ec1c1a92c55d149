#include "game/foundation/QK_ButtonEvents.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"

namespace Pellan {

// The rest scale and the element are taken at creation, so they are not scene fields.
REGISTER_COMPONENT(QK_ButtonEvents, Scale, NoSound);

void QK_ButtonEvents::Awake() {
    _rectTransform.Reset(&transform());
    _currentScale = transform().localScale();
    if (glm::dot(_currentScale, _currentScale) < 9.9999994e-11f) _currentScale = glm::vec3(1.f);
}

void QK_ButtonEvents::OnDisable() {
    if (_rectTransform) _rectTransform->SetLocalScale(_currentScale);
}

void QK_ButtonEvents::OnPointerDown(const engine::PointerEventData&) {
    if (_rectTransform) _rectTransform->SetLocalScale(Scale);
}

void QK_ButtonEvents::OnPointerUp(const engine::PointerEventData&) {
    if (_rectTransform) _rectTransform->SetLocalScale(_currentScale);
}

}  // namespace Pellan
