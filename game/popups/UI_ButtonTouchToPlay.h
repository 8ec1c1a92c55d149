#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/SingletonGame.h"

// The start screen's play button: the camera goes to its play point and the menu gives way to
// the play interface. The booster offers press it too when the player takes a booster first.
class UI_ButtonTouchToPlay : public Pellan::SingletonGame<UI_ButtonTouchToPlay> {
public:
    // --- set in the scene ---
    // The hint inviting the player to touch, shown 0.3 s after the screen comes up.
    engine::Ref<engine::GameObject> Touch;

    static constexpr float TouchDelay = 0.3f;

    void Start() override;
    void OnClick();

private:
    engine::Routine ShowTouchLater();
};
