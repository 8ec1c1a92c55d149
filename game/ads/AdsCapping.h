#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/SingletonGame.h"

// The minimum gap, in seconds of game time, between two interstitials. IsCanShowInter is
// static, so it survives a scene change, but every scene's capping component opens it again
// at its first frame.
class AdsCapping : public Pellan::SingletonGame<AdsCapping> {
public:
    // --- set in the scene ---
    int Time = 0;                     // the gap
    bool IsIgnore = false;            // never cap
    bool IsRemote = false;            // the gap comes from the analytics module's capping value
    bool IsCappingWhenStart = false;  // a gap starts with the scene

    // True when an interstitial may be shown.
    static inline bool IsCanShowInter = true;

    void Start() override;

    // Starts a gap (nothing when IsIgnore, or while its object is inactive). A second gap during one runs beside it;
    // the first to end opens again.
    void Capping();
    // Ends every running gap at once.
    void ResetCapping();

    // The analytics module's capping value, when IsRemote: it replaces Time.
    void OnRemoteCappingTime(int seconds);

private:
    engine::Routine Gap(int seconds);
};
