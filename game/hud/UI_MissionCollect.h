#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

// The level's collection goal: a title and icon chosen by the map, and the items delivered
// over the items to deliver. The Valentine map shows its own panel instead.
class UI_MissionCollect : public Pellan::SingletonGame<UI_MissionCollect> {
public:
    static constexpr int ValentineMapId = 8;

    // --- set in the scene ---
    engine::Ref<engine::GameObject> PanelCollect;
    engine::Ref<engine::GameObject> PanelActionValentine;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtMission;
    engine::Ref<engine::Text> TxtNumberCollect;
    engine::SpriteAtlas UiAtlas;

    int MaxItem = 0;
    int CurrentItem = 0;

    // Chooses the panel, and the title and icon of maps 0 to 7, from GameContext::MapId.
    void Start() override;

    // MaxItem := maxItem; shows "0/" + maxItem.
    void SetNumberItem(int maxItem);
    // One more item delivered.
    void UpdateNumberItem();
};
