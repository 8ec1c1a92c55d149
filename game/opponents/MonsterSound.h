#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

namespace engine {
class AudioSource;
}

// A monster's growl at random intervals.
class MonsterSound : public Pellan::MonoBase {
public:
    engine::Ref<engine::AudioSource> Source;
    engine::AudioClip Clip;
    // Lower and upper bound, in seconds, of the pause between growls (the upper one excluded).
    std::vector<int> RandomTimes;

    void Start() override;

    // The pauses between growls: this sound's own stream.
    engine::RandomStream& Random() { return _random.Of(gameObject()); }

private:
    engine::Routine GrowlRoutine();

    Pellan::OwnRandom _random{"MonsterSound"};
};
