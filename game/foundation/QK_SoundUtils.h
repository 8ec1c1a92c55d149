#pragma once

#include <string_view>

namespace Pellan {

// Interface sounds, each at the SoundManager's effect volume; nothing without a manager.
class QK_SoundUtils {
public:
    QK_SoundUtils() = delete;

    static void Open();
    static void Close();
    static void ClickButtonLow();
    static void ClickButtonHigh();
    static void ClickButtonPurchase();

private:
    static void Play(std::string_view soundName);
};

}  // namespace Pellan
