/*
 * Records the object's starting position and scale in Awake and writes them back on request.
 * Before Awake has run, the resets would apply the field defaults: position 0 and scale 1.
 */
#include "game/foundation/MonoBase.h"

namespace Pellan {

void MonoBase::Awake() {
    trans = &transform();
    BeginPosition = trans->position();
    BeginLocalPosition = trans->localPosition();
    BeginScale = trans->localScale();
}

void MonoBase::SetActive(bool status) {
    gameObject().SetActive(status);
}
void MonoBase::ResetPositionToBegin() {
    transform().SetPosition(BeginPosition);
}
void MonoBase::ResetLocalPositionToBegin() {
    transform().SetLocalPosition(BeginLocalPosition);
}
void MonoBase::ResetScale() {
    transform().SetLocalScale(BeginScale);
}

}  // namespace Pellan
