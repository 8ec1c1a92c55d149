/*
 * Effects funnel through Play with a literal clip name, while MusicMenu and PauseMusic reach
 * SoundManager themselves with the MUSIC_ constants. Nothing is cached: the manager is asked for
 * again on each call, so no pointer is held from one call to the next. The clip names are plain
 * strings that the compiler cannot check, so a renamed clip needs its literal changed here too.
 */
#include "game/foundation/SoundUtils.h"

#include "game/foundation/SoundManager.h"

namespace Pellan {

// Looks up and null-tests the manager once for all the effect methods, which therefore need no
// check of their own.
void SoundUtils::Play(std::string_view soundName) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(soundName);
}

void SoundUtils::MusicMenu() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(MUSIC_HOME);
}

void SoundUtils::MusicGame() {}

void SoundUtils::PauseMusic() {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayContinue(MUSIC_GAMEPLAY);
}

void SoundUtils::FootStep() {
    Play("sfx_foot_step");
}
void SoundUtils::RewardShow() {
    Play("sfx_reward_show");
}
void SoundUtils::Win() {
    Play("sfx_win");
}
void SoundUtils::Lose() {
    Play("sfx_lose");
}
void SoundUtils::TimeUp() {
    Play("sfx_timeup");
}
void SoundUtils::Tick() {
    Play("sfx_tick");
}
void SoundUtils::ClaimItem() {
    Play("sfx_claim_item");
}
void SoundUtils::PutItem() {
    Play("sfx_put_item");
}
void SoundUtils::Death() {
    Play("sfx_death");
}
void SoundUtils::BabyCry() {
    Play("sfx_baby_cry");
}
void SoundUtils::DoorOpen() {
    Play("sfx_door_open");
}
void SoundUtils::HoHoHo() {
    Play("sfx_hohoho");
}
void SoundUtils::GlassBreak() {
    Play("sfx_glass_break");
}
void SoundUtils::DadCrazy() {
    Play("sfx_dad_crazy");
}
void SoundUtils::BabySmile() {
    Play("sfx_baby_smile");
}
void SoundUtils::Throw() {
    Play("sfx_throw");
}

}  // namespace Pellan
