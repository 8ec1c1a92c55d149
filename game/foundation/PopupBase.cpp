/*
 * Animates a popup's panel and backdrop in and out according to TweenType. Show and Hide kill the
 * running tweens, start new ones through Track, and leave deactivation to the completion
 * callbacks, while Exit switches both objects off without a tween. Close plays the animator's
 * closing state and lets a routine call Exit later. IsShow changes at the start of each call, so
 * it tells the requested state and not whether an animation has finished.
 */
#include "game/foundation/PopupBase.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIActions.h"

namespace Pellan {

REGISTER_COMPONENT(PopupBase, PanelMain, Fade, FadeValue, Animator, TweenType, Time, Stats, CurveShow, CurveHide);
// Close buttons in the scenes call these directly.
REGISTER_UI_ACTION(PopupBase, Show);
REGISTER_UI_ACTION(PopupBase, Hide);
REGISTER_UI_ACTION(PopupBase, Exit);
REGISTER_UI_ACTION(PopupBase, Close);

namespace {

constexpr const char* kCloseRoutine = "CloseRoutine";
// Fixed, and independent of Time and of the length of the animator's state.
constexpr float kCloseSeconds = 0.5f;

void Activate(const engine::Ref<engine::Transform>& t, bool active) {
    // Panel and backdrop are optional, and may be gone by the time a completion callback runs; an
    // empty Ref is skipped.
    if (t) t->gameObject().SetActive(active);
}

// A tween of the alpha of the object's image over `seconds`. An object without one still gets
// a tween of that length, so what waits for its end (deactivation) happens all the same.
engine::Tween FadeAlpha(engine::Transform& t, float to, float seconds) {
    if (engine::Graphic* g = t.gameObject().GetComponent<engine::Graphic>()) {
        return engine::Tweens::Fade(*g, to, seconds);
    }
    // With no image to change, the getter reports 0 and the setter does nothing; only the duration
    // and the completion matter.
    return engine::Tweens::Fade(
        t, [] { return 0.f; }, [](float) {}, to, seconds);
}

void SetAlpha(engine::Transform& t, float alpha) {
    if (engine::Graphic* g = t.gameObject().GetComponent<engine::Graphic>()) g->SetAlpha(alpha);
}

}  // namespace

void PopupBase::Show() {
    KillTweens();
    // Without this, the Exit of an earlier Close would switch off the popup just shown.
    StopRoutine(kCloseRoutine);
    switch (TweenType) {
        case PopupTweenType::Scale:
            if (PanelMain) {
                // The start pose is set before activation, so the panel does not appear at the
                // pose its last animation left.
                PanelMain->SetLocalScale(Stats.From);
                Activate(PanelMain, true);
                Track(engine::Tweens::Scale(*PanelMain, Stats.To, Time)).SetEase(CurveShow);
            }
            ShowBackdrop(CurveHide);
            break;
        case PopupTweenType::Position:
            if (PanelMain) {
                PanelMain->SetLocalPosition(Stats.From);
                Activate(PanelMain, true);
                Track(engine::Tweens::LocalMove(*PanelMain, Stats.To, Time)).SetEase(CurveShow);
            }
            ShowBackdrop(CurveHide);
            break;
        case PopupTweenType::Static:
            Activate(Fade, true);
            Activate(PanelMain, true);
            break;
        case PopupTweenType::Fade:
            if (PanelMain) {
                Activate(PanelMain, true);
                SetAlpha(*PanelMain, 0.f);
                // The panel image ends at FadeValue, not at full opacity: with the default it
                // stops at 0.8.
                Track(FadeAlpha(*PanelMain, FadeValue, Time)).SetEase(CurveShow);
            }
            ShowBackdrop(CurveShow);
            break;
    }
    IsShow = true;
}

void PopupBase::Hide() {
    IsShow = false;
    KillTweens();
    switch (TweenType) {
        case PopupTweenType::Scale:
        case PopupTweenType::Position: {
            if (!PanelMain) {
                // nothing to wait for: the backdrop goes at once into its own fade
                HideBackdrop();
                break;
            }
            // The tween runs from wherever the panel stands now, so hiding halfway through a Show
            // continues from that pose without a jump.
            engine::Tween panel = TweenType == PopupTweenType::Scale
                                      ? engine::Tweens::Scale(*PanelMain, Stats.From, Time)
                                      : engine::Tweens::LocalMove(*PanelMain, Stats.From, Time);
            // The backdrop stays one more Time after the panel is gone.
            engine::Ref<PopupBase> self(this);
            // The callback runs later, when the popup may be destroyed, so it holds a Ref and
            // tests it. The backdrop starts fading only here: with Time 0.3 the whole hide takes
            // about 0.6 seconds.
            Track(std::move(panel)).SetEase(CurveHide).OnComplete([self] {
                if (!self) return;
                self->HideBackdrop();
                Activate(self->PanelMain, false);
            });
            break;
        }
        case PopupTweenType::Static:
            Activate(Fade, false);
            Activate(PanelMain, false);
            break;
        case PopupTweenType::Fade:
            if (PanelMain) {
                // The callback needs the panel alone, so it captures that Ref and not the popup.
                engine::Ref<engine::Transform> panel = PanelMain;
                Track(FadeAlpha(*PanelMain, 0.f, Time)).SetEase(CurveHide).OnComplete([panel] {
                    Activate(panel, false);
                });
            }
            // Panel and backdrop fade together here, so this hide takes one Time where Scale and
            // Position take two.
            HideBackdrop();
            break;
    }
}

void PopupBase::Exit() {
    IsShow = false;
    KillTweens();
    Activate(Fade, false);
    Activate(PanelMain, false);
}

void PopupBase::Close() {
    if (Animator && Animator->GetCurrentStateName() == "Open") Animator->Play("Close");
    // Closing again while a close is pending restarts the wait, so Exit runs once, 0.5 seconds
    // after the last call.
    StopRoutine(kCloseRoutine);
    StartRoutine(kCloseRoutine, CloseRoutine());
}

engine::Routine PopupBase::CloseRoutine() {
    co_await engine::WaitForSeconds(kCloseSeconds);
    // Exit is virtual, so a derived popup's override runs at the end of Close too.
    Exit();
}

void PopupBase::KillTweens() {
    for (engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
}

// The returned reference points into _tweens and is good only until the next Track or KillTweens.
// Use it at once to chain the ease and completion, as the callers here do.
engine::Tween& PopupBase::Track(engine::Tween tween) {
    // finished tweens are dropped here, so the list stays as short as the tweens in flight
    std::erase_if(_tweens, [](const engine::Tween& t) { return !t.IsActive(); });
    return _tweens.emplace_back(std::move(tween));
}

void PopupBase::ShowBackdrop(engine::Ease ease) {
    if (!Fade) return;
    Activate(Fade, true);
    // Starting from 0 makes every show fade in fully, even when an interrupted hide left the
    // backdrop half visible.
    SetAlpha(*Fade, 0.f);
    Track(FadeAlpha(*Fade, FadeValue, Time)).SetEase(ease);
}

void PopupBase::HideBackdrop() {
    if (!Fade) return;
    engine::Ref<engine::Transform> backdrop = Fade;
    Track(FadeAlpha(*Fade, 0.f, Time)).SetEase(CurveHide).OnComplete([backdrop] { Activate(backdrop, false); });
}

}  // namespace Pellan
