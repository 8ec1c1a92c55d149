/*
 * Holds the master volume in one variable for the whole process, so it is independent of any
 * listener instance.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

namespace {
float gVolume = 1.f;
}  // namespace

float AudioListener::volume() {
    return gVolume;
}
void AudioListener::SetVolume(float value) {
    gVolume = std::clamp(value, 0.f, 1.f);
}

}  // namespace engine
