#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Pellan {

class TabManager;

// One tab of a TabManager: a click opens its content and gives the tab its active look.
class TabButton : public engine::Component, public engine::IPointerClickHandler {
public:
    // --- set in the scene ---
    engine::Ref<engine::Image> TabImage;
    engine::Sprite TabActiveSprite;
    engine::Sprite TabDeActiveSprite;
    // The content object this tab opens.
    engine::Ref<engine::GameObject> TabContent;

    // Finds the manager on this object or the nearest parent that has one.
    void Awake() override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    // Hides the manager's content, then activates this tab's content and shows the active look.
    void Set();
    // Shows the inactive look.
    void DeActiveTab();

private:
    engine::Ref<TabManager> _tabManager;
};

}  // namespace Pellan
