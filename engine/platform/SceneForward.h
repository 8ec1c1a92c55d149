#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Goes on to another scene on its first frame: a start-up scene that has nothing to wait
// for leaves at once, but the first scene the app opens keeps its name.
class SceneForward : public Component {
public:
    // The scene loaded on the first frame; empty loads nothing.
    std::string sceneName;

    void Start() override;
};

}  // namespace engine
