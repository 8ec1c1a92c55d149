#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/foundation/MonoBase.h"

// A short progress screen before the game scene: the bar fills over 2 s, then "GameScene"
// loads (the map to play was chosen before this scene opened).
class LoadingScene : public Pellan::MonoBase {
public:
    // Set in the scene; its horizontal scale shows the progress.
    engine::Ref<engine::Image> Bar;

    void Start() override;
    void Update() override;

    float Ratio() const { return _ratio; }

private:
    engine::Routine FillRoutine();

    float _ratio = 0.f;
};
