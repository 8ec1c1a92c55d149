// The end of a won prank level: the win popup, or the rating prompt first from the zone's
// RateShow-th level on while it was never answered; every end popup takes the joystick's
// listeners away (a prank level leaves its own on it).
#include "engine/input/Joystick.h"
#include "game/play/GameManager.h"
#include "game/play/LevelPrank.h"
#include "game/save/GameSave.h"
#include "tests/game/popups/PopupScene.h"

namespace popuptest {
namespace {

class PrankEndTest : public PopupsTest {
protected:
    ~PrankEndTest() override { ZoneModels::RateShow = _rateShow; }

    // The level number of zone 0 in the save record.
    static void AtLevel(int level) {
        ZoneData& zones = ZoneModels::GetData();
        zones.Owners.clear();
        zones.Owners.push_back({0, level});
    }

    int _rateShow = ZoneModels::RateShow;
};

TEST_F(PrankEndTest, BelowRateShowTheWinPopupComesWithoutTheRating) {
    ZoneModels::RateShow = 5;
    AtLevel(4);
    ASSERT_FALSE(GameSave::IsRate());
    LevelPrank::Instance().ShowEnd();
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow);
    EXPECT_FALSE(PopupRate::Instance().PopupBase->IsShow);
    EXPECT_TRUE(Shown("PopupWin/Panel/WinPanel")) << "a win";
}

TEST_F(PrankEndTest, FromRateShowOnTheRatingComesFirstUntilAnswered) {
    ZoneModels::RateShow = 5;
    AtLevel(5);
    LevelPrank::Instance().ShowEnd();
    EXPECT_TRUE(PopupRate::Instance().PopupBase->IsShow);
    EXPECT_FALSE(PopupWin::Instance().PopupBase->IsShow);

    PopupRate::Instance().PopupBase->Exit();
    GameSave::Rate();
    Run(0.5f);
    LevelPrank::Instance().ShowEnd();
    EXPECT_TRUE(PopupWin::Instance().PopupBase->IsShow) << "answered once, never asked again";
}

TEST_F(PrankEndTest, TheEndPopupsTakeTheJoysticksListenersAway) {
    // the joystick outlives the reload the refusal ends in
    engine::GameObject& stickObject = engine::GameObject::Create("Joystick");
    engine::DontDestroyOnLoad(stickObject);
    const engine::Ref<engine::Joystick> stick(stickObject.AddComponent<engine::Joystick>());
    const auto manage = [&] {
        auto& managerObject = engine::GameObject::Create("GameManager");
        managerObject.SetActive(false);
        GameManager& manager = managerObject.AddComponent<GameManager>();
        manager.IsTest = true;
        manager.JoyStick = stick;
        managerObject.SetActive(true);
    };
    const auto listen = [&] {
        stick->TouchBeganCallback.Add([] {});
        stick->TouchReleasedCallback.Add([] {});
    };
    const auto cleared = [&] { return stick->TouchBeganCallback.Empty() && stick->TouchReleasedCallback.Empty(); };

    manage();

    listen();
    PopupLose::Instance().Show();
    EXPECT_FALSE(cleared()) << "the lose popup may still bring the player back";
    ASSERT_TRUE(Tap("PopupLose/Panel/ButtonNoThanks"));
    EXPECT_TRUE(cleared()) << "the lose popup's refusal";
    manage();
    listen();
    PopupWin::Instance().Show(GameEnum::EndGameType::Win);
    EXPECT_TRUE(cleared()) << "the win popup";
}

}  // namespace
}  // namespace popuptest
