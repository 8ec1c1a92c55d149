#pragma once

#include <string_view>

namespace Pellan {

// The clip names of play and of the meta screens, as one call each. Every call goes to the
// scene's SoundManager and does nothing when the scene has none.
class SoundUtils {
public:
    SoundUtils() = delete;

    static constexpr std::string_view MUSIC_HOME = "mfx_home";
    static constexpr std::string_view MUSIC_GAMEPLAY = "mfx_gameplay";

    static void MusicMenu();
    // The game scene's music is QK_SoundGamePlay's own source: nothing to do here.
    static void MusicGame();
    static void PauseMusic();
    static void FootStep();
    static void RewardShow();
    static void Win();
    static void Lose();
    static void TimeUp();
    static void Tick();
    static void ClaimItem();
    static void PutItem();
    static void Death();
    static void BabyCry();
    static void DoorOpen();
    static void HoHoHo();
    static void GlassBreak();
    static void DadCrazy();
    static void BabySmile();
    static void Throw();

private:
    static void Play(std::string_view soundName);
};

}  // namespace Pellan
