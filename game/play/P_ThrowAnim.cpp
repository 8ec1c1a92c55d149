/*
 * Turns named animation events into numbers on OnThrowObject. Awake subscribes to the animator,
 * and OnAnimationEvent picks the method that raises the callback.
 */
#include "game/play/P_ThrowAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

REGISTER_COMPONENT(P_ThrowAnim);

void P_ThrowAnim::Awake() {
    MonoBase::Awake();
    if (engine::Animator* animator = gameObject().GetComponent<engine::Animator>())
        animator->AnimationEventCallback.Add(Token(),
                                             [this](const std::string& function) { OnAnimationEvent(function); });
}

void P_ThrowAnim::ThrowObject() {
    OnThrowObject.Invoke(ReleaseItem);
}

void P_ThrowAnim::EndThrowObject() {
    OnThrowObject.Invoke(EndThrow);
}

void P_ThrowAnim::OnAnimationEvent(const std::string& function) {
    // The strings must match the event names in the animation exactly; other events of the same
    // animator are ignored.
    if (function == "ThrowObject") {
        ThrowObject();
    } else if (function == "EndThrowObject") {
        EndThrowObject();
    }
}
