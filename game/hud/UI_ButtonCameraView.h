#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/SingletonGame.h"

namespace engine {
class ThirdPersonCamera;
}

// The camera-distance button of the play interface: each press moves the player's camera to
// the next follow distance of the list (back to the first past the last), and the choice is
// kept for later plays. The label shows the choice's number, nothing for the first.
class UI_ButtonCameraView : public Pellan::SingletonGame<UI_ButtonCameraView> {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtDistance;
    std::vector<float> CameraDistanceList;

    // The player's camera, found a moment after the first frame (once the player is placed).
    engine::Ref<engine::ThirdPersonCamera> Cam;

    static constexpr float FindCameraDelay = 0.03f;

    void Start() override;
    void OnClick();

    std::int32_t Index() const { return _index; }

private:
    engine::Routine FindCamera();
    // The camera at the distance of _index, and the label.
    void Apply();

    std::int32_t _index = 0;
};
