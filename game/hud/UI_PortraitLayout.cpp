/*
 * Swaps a RectTransform between two placements as the root canvas turns. Awake records the
 * landscape values before Apply can overwrite them; OnEnable and LateUpdate then call Apply, which
 * writes only when the orientation differs from the one last applied.
 */
#include "game/hud/UI_PortraitLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Vec2Record.h"

REGISTER_COMPONENT(UI_PortraitLayout, AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta);

void UI_PortraitLayout::Awake() {
    MonoBase::Awake();
    _rect.Reset(gameObject().GetComponent<engine::RectTransform>());
    if (_rect) {
        _landscape = {_rect->anchorMin, _rect->anchorMax, _rect->pivot, _rect->anchoredPosition, _rect->sizeDelta};
    }
}

void UI_PortraitLayout::OnEnable() {
    Apply();
}

void UI_PortraitLayout::LateUpdate() {
    Apply();
}

void UI_PortraitLayout::Apply() {
    if (!_rect) return;
    const engine::Canvas* canvas = engine::UILayout::RootCanvasOf(gameObject());
    if (!canvas) return;
    const glm::vec2 size = canvas->Size();
    // A square canvas counts as landscape, since the comparison is strict.
    const bool portrait = size.y > size.x;
    // _portrait starts false, so without _applied a landscape canvas would look already handled on
    // the first pass. Between turns, changes made to the rect elsewhere are left alone.
    if (_applied && portrait == _portrait) return;
    _applied = true;
    _portrait = portrait;
    const Placement p = portrait ? Placement{AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta} : _landscape;
    _rect->anchorMin = p.anchorMin;
    _rect->anchorMax = p.anchorMax;
    _rect->pivot = p.pivot;
    _rect->anchoredPosition = p.anchoredPosition;
    _rect->sizeDelta = p.sizeDelta;
}
