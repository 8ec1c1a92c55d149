/*
 * Fills one slot per reward and centres the row. Show hides the slots, configures those needed,
 * then has Arrange place them.
 */
#include "game/meta/PopupReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/SoundUtils.h"

REGISTER_COMPONENT(PopupReward, PopupBase, Slots);
REGISTER_UI_ACTION(PopupReward, Hide);

void PopupReward::Show(const std::vector<RewardShowClass>& rewards) {
    if (PopupBase) PopupBase->Show();
    // All slots go off first, or a single reward would still show the second slot of an earlier
    // pair.
    for (const auto& slot : Slots)
        if (slot) slot->gameObject().SetActive(false);
    for (std::size_t i = 0; i < rewards.size() && i < Slots.size(); ++i) {
        if (!Slots[i]) continue;
        Slots[i]->gameObject().SetActive(true);
        Slots[i]->Config(rewards[i]);
    }
    Arrange(std::min(rewards.size(), Slots.size()));
    Pellan::SoundUtils::RewardShow();
}

void PopupReward::Arrange(std::size_t shown) {
    auto rectOf = [](const engine::Ref<RewardShowSlot>& slot) -> engine::RectTransform* {
        return slot ? slot->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    };
    // Read once, before anything moves. With scene positions -100 and 100, one reward puts slot 0
    // at 0; measuring again would give a spacing of 100 instead of 200.
    if (_sceneX.empty()) {
        for (const auto& slot : Slots) {
            engine::RectTransform* rect = rectOf(slot);
            _sceneX.push_back(rect ? rect->anchoredPosition.x : 0.f);
        }
    }
    if (_sceneX.size() < 2) return;
    const float spacing = _sceneX[1] - _sceneX[0];
    for (std::size_t i = 0; i < shown; ++i) {
        // With a spacing of 200, two slots land at -100 and 100, and one lands at 0.
        if (engine::RectTransform* rect = rectOf(Slots[i]))
            rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2.f) * spacing;
    }
}

void PopupReward::Hide() {
    if (PopupBase) PopupBase->Hide();
}
