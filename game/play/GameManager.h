#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/SingletonGame.h"

namespace engine {
class TouchManager;
class Joystick;
}  // namespace engine

// Runs the game scene: counts the play, loads the current level's content, switches between
// the start menu and the play interface, and shows or hides the on-screen controls.
class GameManager : public Pellan::SingletonGame<GameManager> {
public:
    // Test start: wipe the store and play map MapId with the level content already in the scene.
    bool IsTest = false;
    int MapId = 0;
    // Start menu, shown until the player touches to play.
    engine::Ref<engine::GameObject> Menu;
    // Pointing-hand hint over the joystick.
    engine::Ref<engine::GameObject> TouchHand;
    // The play interface.
    engine::Ref<engine::GameObject> GamePlay;
    // Shown when play begins, and hidden or shown with the controls.
    std::vector<engine::Ref<engine::GameObject>> ShowList;
    // Hidden while a menu popup is open.
    std::vector<engine::Ref<engine::GameObject>> PopupShowHideList;
    engine::Ref<engine::TouchManager> Touch;
    engine::Ref<engine::Joystick> JoyStick;

    // Scene start.
    void Awake() override;

    // The touch-to-play button: menu away, play interface up.
    void Play();
    void VisibleControl(bool status);
    void VisibleUiWhenPopupShow(bool status);
    // Loads "Level_<zone>_<level>" of the current zone.
    void LoadLevel();

    // Where the level contents live among the resources.
    static constexpr std::string_view LevelFolder = "levels/";
    // Resource path of the content of `level` in `zone` ("levels/Level_0_3").
    static std::string LevelPath(int zone, int level);
};
