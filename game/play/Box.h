#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/MonoBase.h"

// The pushable box of the Valentine map (tagged "Box"); the hints go once the player touches it.
class Box : public Pellan::MonoBase {
public:
    engine::Ref<engine::GameObject> Tutorial;
    engine::Ref<engine::GameObject> Arrow;

    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HideHints();
};
