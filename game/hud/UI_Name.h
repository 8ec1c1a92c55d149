#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// The floating name label over a character; after every frame it turns the way its camera
// looks, so its text reads straight on screen. Without a camera it keeps its turn.
class UI_Name : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtName;
    // The camera the label faces: the player's, given by whoever places the label's character
    // (the player controller for its own label, the mission for the bots').
    engine::Ref<engine::Transform> Camera;

    void LateUpdate() override;

    // Characters a label shows: every rival name (the longest has 14) and no more than one short
    // line over a head.
    static constexpr int MaxLength = 16;

    // Shows `myName` as written (no markup), cleaned like a player's name and cut to MaxLength.
    void SetName(const std::string& myName);
};
