#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene (normally on the main camera). Sounds are not placed in space, so
// only the master volume matters: it scales everything the mixer plays.
class AudioListener : public Component {
public:
    // 0..1
    static float volume();
    static void SetVolume(float value);
};

}  // namespace engine
