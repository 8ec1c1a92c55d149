/*
 * Polls three keys each frame and acts on one at most: it rescales the listed transforms, opens
 * the pause popup, or marks a level passed and loads the game scene. The level counter is static,
 * so it outlives that load.
 */
#include "game/hud/UI_Marketing.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/foundation/Constants.h"
#include "game/popups/PopupPause.h"
#include "game/save/ZoneModels.h"

REGISTER_COMPONENT(UI_Marketing, HideList);

namespace {
constexpr float kHiddenScale = 0.01f;
}  // namespace

void UI_Marketing::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::H)) {
        ToggleHide();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        PopupPause::Instance().Show();
    } else if (Input::GetKeyDown(KeyCode::N)) {
        SkipToNextLevel();
    }
}

void UI_Marketing::ToggleHide() {
    _isHide = !_isHide;
    // Shrinking leaves the objects active. Coming back sets scale 1, whatever scale they had
    // before.
    const float scale = _isHide ? kHiddenScale : 1.f;
    for (const auto& t : HideList)
        if (t) t->SetLocalScale(glm::vec3(scale));
}

void UI_Marketing::SkipToNextLevel() {
    const int zone = ZoneModels::GetData().CurrentZoneId;
    // Past the bound the walk starts over: -1 passes to the zone's first level.
    if (zone == 0) {
        // With the bound at 24, 22 steps to 23 and 23 wraps to -1; the next press gives 0.
        _level = _level + 1 >= ZoneZeroBound ? -1 : _level + 1;
        engine::Log::Debug(std::to_string(_level));
    } else if (zone == 1) {
        _level = _level + 1 >= ZoneOneBound ? -1 : _level + 1;
    }
    // In a zone other than 0 and 1 the counter has not moved and is passed as it stands.
    ZoneModels::PassLevel(zone, _level);
    engine::SceneManager::LoadScene(std::string(Constants::GameScene));
}
