#pragma once

// Player settings kept as separate integer keys beside the save record. Each reads as on only
// when exactly 1 is stored.
class GameSave {
public:
    static void BloodOn();
    static void BloodOff();
    static void SlowMotionOn();
    static void SlowMotionOff();
    static void Rate();
    static bool IsBloodOn();
    static bool IsSlowMotion();
    // The rating prompt has been answered and is not offered again.
    static bool IsRate();
};
