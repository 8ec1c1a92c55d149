#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/meta/MenuScene.h"

// A map of the map list: its wins and losses once unlocked, its price in diamonds before. A
// free map unlocks at its first frame. A tap plays an unlocked map and offers a locked one.
class MapSlot : public Pellan::MonoBase, public engine::IPointerClickHandler, public MenuScene::Slot {
public:
    // --- set in the scene ---
    int Id = 0;
    int DiamondRequire = 0;  // 0: free
    std::string Title;
    engine::Ref<engine::GameObject> PanelLock;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtWin;
    engine::Ref<engine::Text> TxtLose;
    engine::Ref<engine::Text> TxtDiamond;

    void Start() override;
    void Init() override;
    void OnPointerClick(const engine::PointerEventData& e) override;
    void OnClick();
};
