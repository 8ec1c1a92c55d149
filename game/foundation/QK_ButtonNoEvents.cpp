#include "game/foundation/QK_ButtonNoEvents.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"

namespace Pellan {

// The rest scale and the element are taken at creation, so they are not scene fields.
REGISTER_COMPONENT(QK_ButtonNoEvents, Scale, NoSound);

namespace {
constexpr const char* kRelease = "ReleaseRoutine";
constexpr float kPressedSeconds = 0.1f;
}  // namespace

void QK_ButtonNoEvents::Awake() {
    _rectTransform.Reset(&transform());
    _currentScale = transform().localScale();
    if (glm::dot(_currentScale, _currentScale) < 9.9999994e-11f || _currentScale.x < 1.f)
        _currentScale = glm::vec3(1.f);
}

void QK_ButtonNoEvents::OnDisable() {
    // A component disabled on an active object keeps its routines: the pending release goes too.
    StopRoutine(kRelease);
    if (_rectTransform) _rectTransform->SetLocalScale(_currentScale);
}

void QK_ButtonNoEvents::OnPointerClick(const engine::PointerEventData&) {
    if (_rectTransform) _rectTransform->SetLocalScale(Scale);
    StopRoutine(kRelease);
    StartRoutine(kRelease, ReleaseRoutine());
}

engine::Routine QK_ButtonNoEvents::ReleaseRoutine() {
    co_await engine::WaitForSeconds(kPressedSeconds);
    if (_rectTransform) _rectTransform->SetLocalScale(_currentScale);
}

}  // namespace Pellan
