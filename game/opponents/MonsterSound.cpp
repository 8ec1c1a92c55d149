#include "game/opponents/MonsterSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/foundation/SoundManager.h"

REGISTER_COMPONENT(MonsterSound, Source, Clip, RandomTimes);

void MonsterSound::Start() {
    // without both bounds there is no pause to draw: the monster stays silent
    if (RandomTimes.size() < 2) return;
    StartRoutine(GrowlRoutine());
}

engine::Routine MonsterSound::GrowlRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(static_cast<float>(Random().Range(RandomTimes[0], RandomTimes[1])));
        if (!Source) continue;
        if (Pellan::SoundManager* sound = Pellan::SoundManager::Instance()) sound->PlaySoundOneShot(*Source, Clip);
    }
}
