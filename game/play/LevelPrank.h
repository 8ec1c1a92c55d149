#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/SingletonGame.h"

class ItemClaim;
class ItemThrow;
class RagdollBase;
class ThrowFinish;

// Runs a prank level from inside its content: the player takes the level's throwable item, the
// family reacts (followers chase, catchers cry), the player carries it past them to the finish
// spot and throws it at the target; a hit wins. In levels with IsBoxActive the player hides in
// the cardboard box whenever the joystick is let go.
//
// A throw that misses, or one that could not be thrown, gives the item back: it lies again where
// it lay at the start, the finish spot opens again and the controls come back, so the player can
// fetch it and try once more. The family stays as the finish left it.
class LevelPrank : public Pellan::SingletonGame<LevelPrank> {
public:
    // --- set in the level content ---
    // The player's start point.
    engine::Ref<engine::Transform> BabyPosition;
    bool IsBoxActive = false;
    std::vector<engine::Ref<RagdollBase>> FamilyAllList;
    std::vector<engine::Ref<RagdollBase>> FamilyFollowList;
    std::vector<engine::Ref<RagdollBase>> FamilyCatchItemList;

    // --- found on the first frame ---
    engine::Ref<::ItemClaim> ItemClaim;
    engine::Ref<::ThrowFinish> ThrowFinish;

    // The thrown item hit the target: the win has begun.
    engine::Callback<> WinCallback;
    // The item came back after a throw that did not hit.
    engine::Callback<> ItemBackCallback;

    static constexpr float ItemBackDelay = 1.f;

    // The first frame: finds the item and the finish, places the player, listens to the
    // joystick, the player's rebirth and the throwing hand.
    void Start() override;

    // While the player holds the item: the path to the finish, and the followers after the player.
    void FamilyFollow();
    void FamilyCatch();
    void FamilyStopFollow();
    void FamilyCry();
    // Removes every listener of the touch joystick's touch-began and touch-released notices (the
    // end popups and the restart button call it in every kind of level).
    static void ResetJoystick();
    void ShowEndFinish() {}
    void HideAndFinish() {}

    // The thrown item hit the target (once).
    void TargetHit();
    // 3 s after the family started to cry: the end popup in win mode (through the rating prompt
    // from the zone's ZoneModels::RateShow-th level on, while it was never answered).
    void ShowEnd();

    // --- state, read by tests and the simulator ---
    int TouchCount() const { return _touchCount; }
    bool IsWin() const { return _isWin; }
    int Throws() const { return _throws; }

private:
    void ListenToItem();
    void OnTouchBegan();
    void OnTouchReleased();
    // The box rule applies: on, the finish not reached, the player alive.
    bool BoxRuleApplies() const;
    void OnThrown(ItemThrow* flying);
    engine::Routine ItemBackLater();
    void GiveItemBack();
    void MakeSpare();

    int _touchCount = 0;
    bool _isWin = false;
    int _throws = 0;
    // An inactive copy of the item where it lay at the start, for a throw that misses.
    engine::Ref<engine::GameObject> _spare;
};
