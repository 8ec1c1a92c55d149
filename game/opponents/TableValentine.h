#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"

namespace engine {
class Rigidbody;
}

// The table of the Valentine map: the box pushed onto it breaks it and wins the level.
class TableValentine : public Pellan::SingletonGame<TableValentine> {
public:
    // Where the glass-break effect shows.
    engine::Ref<engine::Transform> PositionBreak;
    // Thrown off the table when it breaks.
    std::vector<engine::Ref<engine::Rigidbody>> ItemList;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void Crash();
};
