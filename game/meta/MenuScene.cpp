/*
 * Keeps the map list in step with the save. Start subscribes one refresh handler to both the claim
 * popup and the diamond label, and each call re-initialises the slots through RefreshMap, with no
 * need to know their concrete class.
 */
#include "game/meta/MenuScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_Diamond.h"
#include "game/meta/PopupClaimCost.h"

REGISTER_COMPONENT(MenuScene, PopupShowHideList, MapSlots);
REGISTER_UI_ACTION(MenuScene, OnClickHome);

void MenuScene::Start() {
    // Granted currency and bought maps change what the slots show.
    engine::Ref<MenuScene> self(this);
    auto refresh = [self] {
        if (self) self->RefreshMap();
    };
    // Each source is subscribed only if its instance exists by now; one that appears later is not
    // picked up here.
    if (PopupClaimCost::HasInstance()) PopupClaimCost::Instance().ClaimCallback.Add(Token(), refresh);
    if (UI_Diamond::HasInstance()) UI_Diamond::Instance().RefreshMapCallback.Add(Token(), refresh);
    Pellan::SoundUtils::MusicMenu();
}

void MenuScene::VisibleUiWhenPopupShow(bool status) {
    for (const auto& object : PopupShowHideList) {
        if (object) object->SetActive(status);
    }
}

void MenuScene::RefreshMap() {
    // gathered first: a slot's Init may add to or change what the objects hold
    std::vector<engine::Ref<engine::Component>> slots;
    for (const auto& object : MapSlots) {
        if (!object) continue;
        for (const std::unique_ptr<engine::Component>& component : object->components()) {
            // Slot is not itself an engine component, so the cast across finds the components that
            // also implement it.
            if (dynamic_cast<Slot*>(component.get())) slots.emplace_back(component.get());
        }
    }
    for (const auto& slot : slots) {
        // An earlier Init may have destroyed a later slot, hence the check on each Ref before the
        // call.
        if (slot) dynamic_cast<Slot*>(slot.Get())->Init();
    }
}

void MenuScene::OnClickHome() {
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}
