/*
 * Switches tabs by resetting the whole row and then letting one TabButton open itself through Set,
 * which has its manager reset the row again first.
 */
#include "game/foundation/TabManager.h"

#include <cstddef>

#include "engine/core/Reflection.h"
#include "game/foundation/TabButton.h"

namespace Pellan {

REGISTER_COMPONENT(TabManager, ContentList, TabButtonList);

void TabManager::Start() {
    ActiveTab(0);
}

void TabManager::ActiveTab(int index) {
    HideContent();
    // Checked after HideContent, so an index such as -1 leaves every listed panel closed.
    if (index < 0 || static_cast<std::size_t>(index) >= TabButtonList.size()) return;
    if (TabButton* tab = TabButtonList[static_cast<std::size_t>(index)].Get()) tab->Set();
}

void TabManager::HideContent() {
    for (const auto& content : ContentList)
        if (content) content->SetActive(false);
    for (const auto& tab : TabButtonList)
        if (tab) tab->DeActiveTab();
}

}  // namespace Pellan
