#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

// Two layers whose colliders pass through each other: no contacts, no trigger events.
struct LayerPair {
    int a = 0;
    int b = 0;
};

// The layer collision matrix a scene asks for, in the scene's own document: on Awake every
// pair in `ignore` stops meeting (Physics::IgnoreLayerCollision). The matrix belongs to the
// physics system, so it holds for every later scene too, as a project setting would.
class PhysicsLayers : public Component {
public:
    std::vector<LayerPair> ignore;

    void Awake() override;
};

}  // namespace engine

ZORV_RECORD(engine::LayerPair, a, b);
