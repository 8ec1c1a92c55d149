#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/foundation/MonoBase.h"
#include "game/save/BoxModels.h"

class TabContent_Box;

// One box skin of the shop's grid: its icon, a lock while not owned, a mark on the
// equipped one, and a frame that shows whether it is the selected slot. A tap selects it.
class BoxSlot : public Pellan::MonoBase, public engine::IPointerClickHandler {
public:
    // --- set in the scene ---
    engine::Ref<engine::Image> Frame;
    engine::Ref<engine::Image> BoxIcon;
    engine::Ref<engine::GameObject> IconLock;
    engine::Ref<engine::GameObject> IconEquip;
    // The icons: "box_" + the box id.
    engine::SpriteAtlas Atlas;
    // The frame when not selected / selected.
    engine::Sprite CurrentFrameSprite;
    engine::Sprite ClickFrameSprite;

    // --- set at layout ---
    ::BoxConfig BoxConfig;
    engine::Ref<TabContent_Box> Tab;

    // Takes the catalogue row and the owning tab and shows the box's icon and state.
    void Config(const ::BoxConfig& config, TabContent_Box& tab);
    // The selected frame.
    void Click();
    // The plain frame.
    void UnClick();
    // The tab unselects every slot, selects this one, and this frame shows it.
    void OnPointerClick(const engine::PointerEventData& e) override;
};
