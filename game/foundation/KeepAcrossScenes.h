#pragma once

#include "engine/core/Component.h"

// Marks its object to survive scene loads: the managers that live for the whole run (the
// advertising layer, the web client) sit on such an object in the first scene.
class KeepAcrossScenes : public engine::Component {
public:
    void Awake() override;
};
