#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ads/OpenAdsStatus.h"
#include "game/foundation/MonoBase.h"

// The first scene's controller: starts the save record, fills the progress bar for as long as
// the start's app-open advertisement may take, and goes on to "GameScene" when the bar is full
// or that advertisement has closed, whichever comes first, and only once.
class SplashScene : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // Clears the whole settings store at start: every start is a first start.
    bool IsTest = false;
    // Starts the record with the test profile (every skin and box) instead of the starting kit.
    bool IsTestFull = false;
    // Its horizontal scale shows the progress.
    engine::Ref<engine::Image> Bar;

    // The record's start-up (the game's boot has run it already: running it again reads the
    // same stored record and grants nothing twice), 60 frames a second, the splash flag up.
    void Awake() override;
    // Listens for the advertisement's close and begins to fill the bar.
    void Start() override;
    void Update() override;

    // --- state, for tests ---
    float Ratio() const { return _ratio; }
    bool IsLoadScene() const { return _isLoadScene; }
    const engine::Tween& FillTween() const { return _tween; }

private:
    engine::Routine FillRoutine();
    engine::Routine LeaveRoutine();
    void OnOpenAdsStatus(OpenAdsStatus status);

    engine::Tween _tween;
    float _ratio = 0.f;
    bool _isLoadScene = false;
};
