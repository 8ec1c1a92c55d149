/*
 * Checks that the camera button steps the follow camera through a list of distances, wraps at the
 * end and stores the chosen index in the save. The button applies the stored index a short delay
 * after it appears, so the tests let time pass before they click. The label shows the index, or
 * nothing for index 0.
 */
#include "game/hud/UI_ButtonCameraView.h"

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/game/play/PlayerFixture.h"

namespace playertest {
namespace {

// The camera button with three distances, beside the player's follow camera.
class CameraViewTest : public PlayerFixture {
protected:
    UI_ButtonCameraView& Button() {
        auto& go = engine::GameObject::Create("ButtonCameraView");
        auto& button = go.AddComponent<UI_ButtonCameraView>();
        button.TxtDistance = Child(go, "TxtDistance").AddComponent<engine::Text>();
        // Three distances, so the valid indices are 0 to 2.
        button.CameraDistanceList = {7.f, 9.5f, 5.f};
        return button;
    }
    std::string Label(const UI_ButtonCameraView& button) const { return button.TxtDistance->text; }
};

TEST_F(CameraViewTest, TakesTheStoredDistanceOnceThePlayerIsThere) {
    // 6 is not in the button's list, so a changed distance can only come from the button.
    camera->followDistance = 6.f;
    ZorvSave::SetCameraDistanceIndex(2);
    UI_ButtonCameraView& button = Button();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->followDistance, 6.f) << "not before the player has been placed";
    RunSeconds(UI_ButtonCameraView::FindCameraDelay + 0.02f);
    EXPECT_FLOAT_EQ(camera->followDistance, 5.f);
    EXPECT_EQ(Label(button), "2");

    // past the last distance: back to the first, whose number is not shown
    button.OnClick();
    EXPECT_EQ(button.Index(), 0);
    EXPECT_EQ(ZorvSave::GetSettingCameraDistanceIndex(), 0);
    EXPECT_FLOAT_EQ(camera->followDistance, 7.f);
    EXPECT_EQ(Label(button), "");
}

TEST_F(CameraViewTest, EachClickTakesTheNextDistanceAndStoresIt) {
    UI_ButtonCameraView& button = Button();
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(camera->followDistance, 7.f);
    EXPECT_EQ(Label(button), "");
    // Each row starts where the one before ended. The third click wraps from 2 to 0, and the
    // fourth shows that counting goes on from there.
    const struct {
        int index;
        float distance;
        const char* label;
    } steps[] = {{1, 9.5f, "1"}, {2, 5.f, "2"}, {0, 7.f, ""}, {1, 9.5f, "1"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        button.OnClick();
        EXPECT_EQ(ZorvSave::GetSettingCameraDistanceIndex(), step.index);
        EXPECT_FLOAT_EQ(camera->followDistance, step.distance);
        EXPECT_EQ(Label(button), step.label);
    }
}

TEST_F(CameraViewTest, AStoredChoiceTheListNoLongerHasIsTheFirstDistance) {
    ZorvSave::SetCameraDistanceIndex(7);
    UI_ButtonCameraView& button = Button();
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(camera->followDistance, 7.f);
    EXPECT_EQ(Label(button), "");
    button.OnClick();
    // The click counts on from index 0. Going on from the stored 7 would give 8, which wraps to 2
    // in a list of three.
    EXPECT_EQ(ZorvSave::GetSettingCameraDistanceIndex(), 1);
}

}  // namespace
}  // namespace playertest
