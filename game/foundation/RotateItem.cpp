#include "game/foundation/RotateItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ZORV_ENUM(Pellan::RotateAxis, X, Y, Z);

namespace Pellan {

REGISTER_COMPONENT(RotateItem, axis, speed);

void RotateItem::OnEnable() {
    _isPlay = true;
    _step = StartRoutine(StepRoutine());
}

void RotateItem::OnDisable() {
    // Disabling the component alone does not end its routines; without this an enable
    // after a disable would leave two step routines turning the object twice as fast.
    if (_step) StopRoutine(_step);
    _step = {};
}

void RotateItem::Start() {
    _isPlay = true;
    _waitForSeconds = 1.f / 60.f;
    trans = &transform();
    rotation = engine::Transform::ToEuler(transform().localRotation());
}

void RotateItem::Play(const glm::quat& angle) {
    engine::Transform& t = Target();
    t.SetLocalRotation(angle);
    rotation = engine::Transform::ToEuler(t.localRotation());
    _isPlay = true;
}

engine::Transform& RotateItem::Target() {
    return trans ? *trans : transform();
}

engine::Routine RotateItem::StepRoutine() {
    while (true) {
        if (_waitForSeconds > 0.f)
            co_await engine::WaitForSeconds(_waitForSeconds);
        else
            co_await engine::NextFrame();
        if (!_isPlay) continue;
        rotation[static_cast<int>(axis)] -= speed;
        Target().SetLocalRotation(engine::Transform::Euler(rotation));
    }
}

}  // namespace Pellan
