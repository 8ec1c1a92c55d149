#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"

// The floating name label over a character; after every frame it turns the way the player's
// camera looks, so its text reads straight on screen.
class UI_Name : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Text> TxtName;

    // Remembers the player camera's transform when the player controller has one.
    void OnEnable() override;
    void LateUpdate() override;

    void SetName(const std::string& myName);

    // --- state, read by tests ---
    engine::Transform* Camera() const { return _cam.Get(); }

private:
    engine::Ref<engine::Transform> _cam;
};
