/*
 * Picks the goal panel from the map id once at start, filling title and icon from a fixed table.
 * The count is kept apart from that: SetNumberItem sets the total, and each UpdateNumberItem adds
 * one and rewrites the label.
 */
#include "game/hud/UI_MissionCollect.h"

#include <array>
#include <string>

#include "engine/core/Reflection.h"
#include "game/foundation/GameContext.h"

REGISTER_COMPONENT(UI_MissionCollect, PanelCollect, PanelActionValentine, Icon, TxtMission, TxtNumberCollect, UiAtlas);

namespace {
// One map's title, and the name under which UiAtlas holds its icon.
struct Goal {
    const char* title;
    const char* sprite;
};

// Indexed by map id.
constexpr std::array<Goal, 8> kGoals{{
    {"COLLECT GRIMACE SHAKE", "item_grimace"},
    {"COLLECT THE BALL", "item_ball"},
    {"COLLECT THE BLOCK", "item_block"},
    {"COLLECT THE CAR", "item_car"},
    {"COLLECT THE COCA", "item_coca"},
    {"TAKE REMOTE CONTROL", "item_remote"},
    {"CHRISTMAS GIFT BOX", "item_chrismas_box"},
    {"LUNAR NEW YEAR ITEMS", "item_luna_new_year"},
}};
}  // namespace

void UI_MissionCollect::Start() {
    const int mapId = GameContext::MapId;
    if (mapId == ValentineMapId) {
        // The Valentine level is won by breaking the table, not by counting items.
        if (PanelActionValentine) PanelActionValentine->SetActive(true);
        // Leaves before the lines below, so PanelCollect is not activated on this map.
        return;
    }
    if (PanelCollect) PanelCollect->SetActive(true);
    // The table covers ids 0 to 7. With id 9 the panel still opens, but title and icon stay as the
    // scene set them.
    if (mapId < 0 || mapId >= static_cast<int>(kGoals.size())) return;
    const Goal& goal = kGoals[static_cast<std::size_t>(mapId)];
    if (TxtMission) TxtMission->SetText(goal.title);
    if (Icon) Icon->sprite = UiAtlas.GetSprite(goal.sprite);
}

void UI_MissionCollect::SetNumberItem(int maxItem) {
    MaxItem = maxItem;
    // The 0 is fixed text and CurrentItem is not touched, so this belongs before the first
    // delivery.
    if (TxtNumberCollect) TxtNumberCollect->SetText("0/" + std::to_string(maxItem));
}

void UI_MissionCollect::UpdateNumberItem() {
    CurrentItem += 1;
    // With MaxItem 5, the third call writes "3/5".
    if (TxtNumberCollect) TxtNumberCollect->SetText(std::to_string(CurrentItem) + "/" + std::to_string(MaxItem));
}
