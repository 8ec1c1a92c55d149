/*
 * Makes a click switch panels: the button has its TabManager reset the whole row, then turns on
 * its own content and sprite.
 */
#include "game/foundation/TabButton.h"

#include "engine/core/Reflection.h"
#include "game/foundation/TabManager.h"

namespace Pellan {

REGISTER_COMPONENT(TabButton, TabImage, TabActiveSprite, TabDeActiveSprite, TabContent);

void TabButton::Awake() {
    _tabManager.Reset(gameObject().GetComponentInParent<TabManager>());
}

void TabButton::OnPointerClick(const engine::PointerEventData&) {
    Set();
}

void TabButton::Set() {
    // Must come first: run last, it would close the content and undo the look set below.
    if (_tabManager) _tabManager->HideContent();
    if (TabContent) TabContent->SetActive(true);
    if (TabImage) TabImage->sprite = TabActiveSprite;
}

void TabButton::DeActiveTab() {
    if (TabImage) TabImage->sprite = TabDeActiveSprite;
}

}  // namespace Pellan
