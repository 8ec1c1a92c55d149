#pragma once

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game/foundation/MonoBase.h"
#include "game/save/WheelModels.h"

// One prize of the lucky wheel: its frame turned to its place on the wheel, its icon and its
// amount. A skin or box prize stands for an item the player does not own yet, picked anew at
// every layout; with nothing left to give, it turns into a one-diamond prize for the run.
class WheelSlot : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::Transform> RectSlot;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtAmount;
    engine::SpriteAtlas UiAtlas;
    engine::SpriteAtlas SkinAtlas;
    engine::SpriteAtlas BoxAtlas;

    // --- set by the layout ---
    float Angle = 0.f;
    // The shared prize row (see WheelModels::DataList).
    ::WheelConfig* WheelConfig = nullptr;

    // The icon of a skin or box prize.
    static constexpr float ItemIconWidth = 72.f, ItemIconHeight = 95.f;

    void Awake() override;
    void Config(::WheelConfig& c, float angle);

private:
    void ShowCurrency(std::string_view sprite, int amount);
    void SetIconSize(float width, float height);

    engine::RandomStream _random;
};
