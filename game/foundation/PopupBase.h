#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/PopupTweenType.h"
#include "game/foundation/TweenStats.h"

namespace Pellan {

// The show/hide behaviour of a popup window: a main panel and an optional dimming backdrop,
// animated by `TweenType`. Every popup owns one and calls Show and Hide (animated) or Exit
// (at once); there is no shared stack of popups.
//
// A popup's tweens belong to its latest call: Show, Hide and Exit first kill the tweens an
// earlier call left running. So a Show while the hide tweens still run wins, and their
// completion no longer deactivates the panel or backdrop just shown; a Show also stops the
// pending Exit of a Close.
class PopupBase : public MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Transform> PanelMain;
    // The dimming backdrop, may be absent: its image's alpha is animated.
    engine::Ref<engine::Transform> Fade;
    // The alpha the backdrop fades to when shown (and, for Fade popups, the panel image's).
    float FadeValue = 0.8f;
    // Used by Close only, may be absent.
    engine::Ref<engine::Animator> Animator;
    PopupTweenType TweenType = PopupTweenType::Scale;
    // Seconds of every tween of this popup.
    float Time = 0.3f;
    TweenStats Stats;
    engine::Ease CurveShow = engine::Easing::Default;
    // Also the ease of the backdrop's fade in.
    engine::Ease CurveHide = engine::Easing::Default;

    // True after Show, false after Hide and Exit.
    bool IsShow = false;

    // Activates and animates the popup in.
    virtual void Show();
    // Animates the popup out; the panel and backdrop are deactivated when their tweens end.
    virtual void Hide();
    // Deactivates the backdrop and the panel at once.
    virtual void Exit();
    // Plays the animator's "Close" state when it is in "Open", then Exit after 0.5 s of game time.
    virtual void Close();

private:
    engine::Routine CloseRoutine();
    void KillTweens();
    engine::Tween& Track(engine::Tween tween);
    // Backdrop activated at alpha 0 and faded to FadeValue with `ease`.
    void ShowBackdrop(engine::Ease ease);
    // Backdrop faded to 0 with CurveHide and deactivated at the end.
    void HideBackdrop();

    std::vector<engine::Tween> _tweens;
};

}  // namespace Pellan
