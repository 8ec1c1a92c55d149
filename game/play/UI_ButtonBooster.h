#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/SingletonGame.h"

// The boosters of the play interface that only a rewarded video pays for (the stock is left
// alone), their hand hints, and the keys that start a booster for free: V the magnet, B the
// speed booster.
class UI_ButtonBooster : public Pellan::SingletonGame<UI_ButtonBooster> {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> ButtonMagnet;
    engine::Ref<engine::GameObject> HandMagnet;
    engine::Ref<engine::GameObject> MagnetAdsIcon;
    engine::Ref<engine::GameObject> ButtonSpeed;
    engine::Ref<engine::GameObject> HandSpeed;
    engine::Ref<engine::GameObject> SpeedAdsIcon;

    // The keys, once a frame.
    void Update() override;

    // A video for the magnet; once it pays, the button goes and the magnet is on.
    void OnClickMagnet();
    void OnClickSpeed();
    // Shows the hand hint of `type`'s button (none for None).
    void ShowBoosterFree(GameEnum::BoosterType type);

    // The booster on the player (the player's P_Magnet / P_Speed); false, with an error line,
    // when the scene has no player to carry it.
    static bool StartMagnet();
    static bool StartSpeed();
};
