#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"
#include "game/popups/WinArrow.h"

// The end of a level: a win (400 gold, 1 diamond, the level passed) or, after the time ran
// out, the consolation (100 gold). What it pays is paid as it opens. A rewarded video pays the
// gold again times the multiplier the arrow shows, and a diamond; either way out loads the
// game scene again, on the zone's next level after a win.
class PopupWin : public Pellan::SingletonGame<PopupWin> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::GameObject> ButtonNoThanks;
    // The diamond of a win; hidden in the consolation.
    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::GameObject> GoldPanel;
    engine::Ref<engine::Text> TxtGold;
    // On the video button: the gold the video pays.
    engine::Ref<engine::Text> TxtGoldButton;
    engine::Ref<engine::Text> TxtDiamond;
    engine::Ref<::WinArrow> WinArrow;

    static constexpr float NoThanksDelay = 3.f;

    // Where a level ends in `type`: the rating prompt first while it was never answered (it
    // opens this popup as it closes), else this popup.
    static void ShowEnd(GameEnum::EndGameType type);

    void Show(GameEnum::EndGameType type);
    // While shown: the video button's gold follows the arrow.
    void Update() override;
    void OnClickReward();
    void OnClickNoThanks();
    void LoadCollapOrMrec();
    void HideMrec();
    // On the event map a win counts one play of the event.
    void CheckEventGame();

    // --- state, read by tests ---
    int TotalGold() const { return _totalGold; }

private:
    engine::Routine ShowNoThanksLater();
    void OnReward(int id);

    int _totalGold = 0;
    // A way out was taken: the scene reloads at the next frame.
    bool _isLeaving = false;
};
