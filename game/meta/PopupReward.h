#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/meta/RewardShowClass.h"
#include "game/meta/RewardShowSlot.h"

// What the player just received: every grant of the menus ends here, with one or two entries.
class PopupReward : public Pellan::SingletonGame<PopupReward> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    std::vector<engine::Ref<RewardShowSlot>> Slots;

    // One slot per entry, in order; entries beyond the slots are not shown. The slots shown
    // stand side by side around the middle, as far apart as the scene sets the first two.
    void Show(const std::vector<RewardShowClass>& rewards);
    void Hide();

private:
    void Arrange(std::size_t shown);

    std::vector<float> _sceneX;
};
