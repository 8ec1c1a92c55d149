// The committed game scene's zone list: the bonus zone played for a video, its level won, and
// the zone's next level asking for another video.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/meta/PopupZone.h"
#include "game/meta/UI_ButtonMap.h"
#include "game/meta/ZoneSlot.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameSave.h"
#include "game/save/ZoneModels.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/LevelSession.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

bool TickUntil(LevelSession& session, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / LevelRunner::FrameSeconds); ++i) {
        if (done()) return true;
        session.Tick();
    }
    return done();
}

ZoneSlot* SlotOfZone(int zone) {
    for (const auto& slot : PopupZone::Instance().Slots)
        if (slot && slot->ZoneId == zone) return slot.Get();
    return nullptr;
}

TEST(ZonesE2E, TheBonusZoneIsPlayedForAVideoOneLevelAtATime) {
    LevelRunOptions options;
    options.Level = "Level_0_1";
    options.Seed = 5;
    LevelSession session(options);
    ASSERT_TRUE(session.Ok()) << session.Error();
    GameSave::Rate();             // no rating prompt before the win popup
    ZoneModels::PassLevel(0, 3);  // level 5 of zone 0 reached: the zone list is open

    UI_ButtonMap* mapButton = engine::FindObjectOfType<UI_ButtonMap>();
    ASSERT_NE(mapButton, nullptr) << "the home menu's map button";
    mapButton->gameObject().GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(PopupZone::Instance().PopupBase->IsShow);
    ZoneSlot* bonus = SlotOfZone(1);
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->LockPlayPanel->activeSelf());

    const engine::Ref<Mission> before(Mission::Instance());
    bonus->OnClick();  // as a tap on the slot; the simulated video plays to its end and pays
    ASSERT_TRUE(TickUntil(
        session, [&] { return !before && Mission::HasInstance(); }, 60.f))
        << "the game scene reloaded after the video";
    EXPECT_NE(engine::GameObject::Find("Level_1_0"), nullptr) << "the bonus zone's first level";
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 1);
    EXPECT_TRUE(ZoneModels::IsLevelPlayAds);

    P_Autopilot::AddTo(P_Controller::Instance());
    ASSERT_TRUE(session.TouchToPlay());
    ASSERT_TRUE(TickUntil(
        session, [] { return PopupWin::Instance().PopupBase->IsShow; }, 180.f))
        << "the level was not won";
    EXPECT_EQ(ZoneModels::GetLevelId(1), 1) << "the bonus zone goes on at its next level";
    EXPECT_EQ(ZoneModels::GetData().CurrentZoneId, 0) << "the next level of the bonus zone needs a video again";
    EXPECT_FALSE(ZoneModels::IsLevelPlayAds);
    EXPECT_FALSE(ZoneModels::IsUnlockZone(1));
}

}  // namespace
