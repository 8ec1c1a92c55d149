/*
 * Drives a popup through show, hide, exit and close on a running engine and checks what its panel
 * and backdrop look like at chosen moments. Every test gets its popup from MakePopup, which also
 * points the fixture's panel pointer, and usually the backdrop pointer, at the objects just built.
 * Time moves only when a test steps the engine in frames of kFrame, so a check placed right after
 * a call sees what that call did by itself. Tests that loop over cases share one engine, so they
 * destroy each popup and run a frame before building the next.
 */
#include "game/foundation/PopupBase.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

using Pellan::PopupBase;
using Pellan::PopupTweenType;

// Seconds per simulated frame. The 0.02 margins used around expected end times are two of these
// frames, so rounding to whole frames does not decide a check.
constexpr float kFrame = 0.01f;

const char* Name(PopupTweenType type) {
    switch (type) {
        case PopupTweenType::Scale:
            return "Scale";
        case PopupTweenType::Position:
            return "Position";
        case PopupTweenType::Static:
            return "Static";
        case PopupTweenType::Fade:
            return "Fade";
    }
    return "other";
}

// A popup as the scenes build one: the component on the window's root, a backdrop and a
// panel below it, both hidden until shown.
class PopupBaseTest : public ::testing::Test {
protected:
    PopupBaseTest() { engine.SetRethrowExceptions(true); }

    // The popup comes back hidden, with plain values that tests overwrite before Show. Without a
    // backdrop the `backdrop` pointer is left as it was, so a test that mixes both kinds has to
    // clear it itself.
    PopupBase& MakePopup(PopupTweenType type, bool withBackdrop = true) {
        engine::GameObject& root = engine::GameObject::Create("Popup");
        PopupBase& popup = root.AddComponent<PopupBase>();
        if (withBackdrop) {
            backdrop = &engine::GameObject::Create("Fade");
            backdrop->transform().SetParent(&root.transform(), false);
            backdrop->AddComponent<engine::Image>();
            backdrop->SetActive(false);
            popup.Fade.Reset(&backdrop->transform());
        }
        panel = &engine::GameObject::Create("PanelMain");
        panel->transform().SetParent(&root.transform(), false);
        panel->AddComponent<engine::Image>();
        panel->SetActive(false);
        popup.PanelMain.Reset(&panel->transform());
        popup.TweenType = type;
        popup.Time = 0.3f;
        popup.FadeValue = 0.7f;
        // From and To serve both moving kinds: a Scale popup reads them as local scale, a Position
        // popup as local position.
        popup.Stats.From = glm::vec3(0.5f);
        popup.Stats.To = glm::vec3(1.f);
        popup.CurveShow = engine::Ease::Linear;
        popup.CurveHide = engine::Ease::Linear;
        return popup;
    }

    // Rounds to the nearest whole frame, because a float quotient such as 0.35 / 0.01 may land
    // just under 35 and plain truncation would then lose a frame.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    bool PanelActive() const { return panel->activeSelf(); }
    bool BackdropActive() const { return backdrop->activeSelf(); }
    // The object must carry an Image; MakePopup puts one on both the panel and the backdrop.
    float Alpha(engine::GameObject* go) const { return go->GetComponent<engine::Image>()->alpha(); }

    engine::Engine engine;
    // Neither pointer owns its object. After a popup is destroyed they are stale until MakePopup
    // sets them again.
    engine::GameObject* backdrop = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(PopupBaseTest, ShowActivatesAndAnimatesThePanelAndBackdropIntoTheirShownState) {
    // Static is left out because it has no start or end values to animate between; it has its own
    // test below.
    for (PopupTweenType type : {PopupTweenType::Scale, PopupTweenType::Position, PopupTweenType::Fade}) {
        SCOPED_TRACE(Name(type));
        PopupBase& popup = MakePopup(type);
        popup.Show();
        EXPECT_TRUE(popup.IsShow);
        EXPECT_TRUE(PanelActive());
        EXPECT_TRUE(BackdropActive());
        EXPECT_FLOAT_EQ(Alpha(backdrop), 0.f);  // at once, before the first frame
        if (type == PopupTweenType::Scale) EXPECT_EQ(panel->transform().localScale(), popup.Stats.From);
        if (type == PopupTweenType::Position) EXPECT_EQ(panel->transform().localPosition(), popup.Stats.From);
        if (type == PopupTweenType::Fade) EXPECT_FLOAT_EQ(Alpha(panel), 0.f);

        // 35 frames, five more than the Time of 0.3 s needs, so the tweens have finished and the
        // end values can be compared exactly.
        RunFor(0.35f);
        EXPECT_FLOAT_EQ(Alpha(backdrop), 0.7f);
        if (type == PopupTweenType::Scale) EXPECT_EQ(panel->transform().localScale(), popup.Stats.To);
        if (type == PopupTweenType::Position) EXPECT_EQ(panel->transform().localPosition(), popup.Stats.To);
        // The panel of a Fade popup ends at FadeValue like the backdrop, not at full opacity.
        if (type == PopupTweenType::Fade) EXPECT_FLOAT_EQ(Alpha(panel), 0.7f);
        // only Fade popups touch the panel's own image
        if (type != PopupTweenType::Fade) EXPECT_FLOAT_EQ(Alpha(panel), 1.f);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

TEST_F(PopupBaseTest, AStaticPopupNeverTweensAndItsHideIsExit) {
    // Both ways of closing go through the same checks, with no frame run in between, so Hide on a
    // Static popup has to take effect as immediately as Exit.
    for (bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "Exit" : "Hide");
        PopupBase& popup = MakePopup(PopupTweenType::Static);
        // 0.4 differs both from 0, where a fade would start, and from the FadeValue of 0.7, where
        // it would end, so a write to the alpha by Show would be noticed.
        backdrop->GetComponent<engine::Image>()->SetAlpha(0.4f);
        popup.Show();
        EXPECT_TRUE(PanelActive());
        EXPECT_TRUE(BackdropActive());
        EXPECT_FLOAT_EQ(Alpha(backdrop), 0.4f);
        EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.f));
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);

        if (exit) {
            popup.Exit();
        } else {
            popup.Hide();
        }
        EXPECT_FALSE(popup.IsShow);
        EXPECT_FALSE(PanelActive());
        EXPECT_FALSE(BackdropActive());
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

// When the panel and the backdrop go after Hide, with Time 0.3: a Scale or Position popup
// keeps its backdrop one more Time after the panel, a Fade popup drops both together.
TEST_F(PopupBaseTest, HideDeactivatesPanelAndBackdropWhenTheirTweensEnd) {
    // Times are in seconds after Hide. A panelGone of 0 means the panel goes without a tween;
    // backdropGone is not read in the cases that have no backdrop.
    const struct {
        PopupTweenType type;
        bool withBackdrop;
        float panelGone;
        float backdropGone;
    } cases[] = {
        {PopupTweenType::Scale, true, 0.3f, 0.6f}, {PopupTweenType::Position, true, 0.3f, 0.6f},
        {PopupTweenType::Fade, true, 0.3f, 0.3f},  {PopupTweenType::Static, true, 0.f, 0.f},
        {PopupTweenType::Scale, false, 0.3f, 0.f}, {PopupTweenType::Position, false, 0.3f, 0.f},
        {PopupTweenType::Fade, false, 0.3f, 0.f},  {PopupTweenType::Static, false, 0.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.type)) + (c.withBackdrop ? " with backdrop" : " without backdrop"));
        // Keeps a case without a backdrop from holding on to the object destroyed at the end of
        // the case before.
        backdrop = nullptr;
        PopupBase& popup = MakePopup(c.type, c.withBackdrop);
        popup.Show();
        // Longer than the 0.3 s show, so Hide starts from the fully shown state.
        RunFor(0.5f);
        popup.Hide();
        EXPECT_FALSE(popup.IsShow);

        float now = 0.f;
        // Takes a moment counted from Hide and runs only the part not yet run, so the moments must
        // not go backwards. A Scale popup with a backdrop stops at 0.28, 0.32, 0.58, 0.62 and 1.0
        // s, which is 28, 4, 26, 4 and 38 frames.
        auto runTo = [&](float t) {
            RunFor(t - now);
            now = t;
        };
        if (c.panelGone > 0.f) {
            runTo(c.panelGone - 0.02f);
            EXPECT_TRUE(PanelActive()) << "just before " << c.panelGone;
        }
        runTo(c.panelGone + 0.02f);
        EXPECT_FALSE(PanelActive()) << "just after " << c.panelGone;
        // The hide tween runs the show backwards, so the panel is left at the From value, ready
        // for the next Show.
        if (c.type == PopupTweenType::Scale) EXPECT_EQ(panel->transform().localScale(), popup.Stats.From);
        if (c.type == PopupTweenType::Position) EXPECT_EQ(panel->transform().localPosition(), popup.Stats.From);
        if (c.withBackdrop) {
            // For a Fade popup both times are 0.3, so this part is skipped and the runTo below it
            // adds no frames: the backdrop must already be gone at the moment the panel was
            // checked.
            if (c.backdropGone > c.panelGone) {
                runTo(c.backdropGone - 0.02f);
                EXPECT_TRUE(BackdropActive()) << "just before " << c.backdropGone;
                EXPECT_GT(Alpha(backdrop), 0.f);
            }
            runTo(c.backdropGone + 0.02f);
            EXPECT_FALSE(BackdropActive()) << "just after " << c.backdropGone;
        }
        // Well past the latest end at 0.6 s, so a tween still counted here would be one that
        // nothing had ended.
        runTo(1.f);
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

// The backdrop fades in with the hide ease of Scale and Position popups, the show ease of
// Fade popups; the panel always with the show ease.
TEST_F(PopupBaseTest, TheBackdropOfScaleAndPositionPopupsFadesInWithTheHideEase) {
    // The two eases are far apart at the halfway point, InQuad giving 0.25 and OutCubic 0.875, so
    // the backdrop's alpha there tells which one was used.
    const struct {
        PopupTweenType type;
        engine::Ease backdropEase;
    } cases[] = {
        {PopupTweenType::Scale, engine::Ease::InQuad},
        {PopupTweenType::Position, engine::Ease::InQuad},
        {PopupTweenType::Fade, engine::Ease::OutCubic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.type));
        PopupBase& popup = MakePopup(c.type);
        // With a Time and a FadeValue of 1, the alpha after 0.5 s is the eased value at 0.5
        // itself, with no further scaling.
        popup.Time = 1.f;
        popup.FadeValue = 1.f;
        popup.CurveShow = engine::Ease::OutCubic;
        popup.CurveHide = engine::Ease::InQuad;
        popup.Show();
        RunFor(0.5f);
        EXPECT_NEAR(Alpha(backdrop), engine::Easing::Evaluate(c.backdropEase, 0.5f), 1e-3f);
        const float panelShown = engine::Easing::Evaluate(engine::Ease::OutCubic, 0.5f);
        // From is 0.5 and To is 1, so the expected scale is 0.5 + 0.5 * 0.875 = 0.9375.
        if (c.type == PopupTweenType::Scale)
            EXPECT_NEAR(panel->transform().localScale().x, 0.5f + 0.5f * panelShown, 1e-3f);
        if (c.type == PopupTweenType::Fade) EXPECT_NEAR(Alpha(panel), panelShown, 1e-3f);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

// A Show while the hide tweens still run wins: their completion must not deactivate the
// panel or backdrop just shown again (at 0.15 s the panel is still shrinking; at 0.45 s the
// panel is gone and the backdrop fading).
TEST_F(PopupBaseTest, ShowDuringARunningHideKeepsThePopupShown) {
    const struct {
        PopupTweenType type;
        float showAt;
    } cases[] = {
        {PopupTweenType::Scale, 0.15f},
        {PopupTweenType::Scale, 0.45f},
        {PopupTweenType::Position, 0.45f},
        {PopupTweenType::Fade, 0.15f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.type)) + " shown again at " + std::to_string(c.showAt));
        PopupBase& popup = MakePopup(c.type);
        popup.Show();
        RunFor(0.5f);
        popup.Hide();
        RunFor(c.showAt);
        popup.Show();
        // The old hide would have ended 0.6 s after Hide at the latest and the new show takes 0.3
        // s, so a full second covers both and a leftover completion would have struck by now.
        RunFor(1.f);
        EXPECT_TRUE(popup.IsShow);
        EXPECT_TRUE(PanelActive());
        EXPECT_TRUE(BackdropActive());
        EXPECT_FLOAT_EQ(Alpha(backdrop), 0.7f);
        if (c.type == PopupTweenType::Scale) EXPECT_EQ(panel->transform().localScale(), popup.Stats.To);
        if (c.type == PopupTweenType::Position) EXPECT_EQ(panel->transform().localPosition(), popup.Stats.To);
        if (c.type == PopupTweenType::Fade) EXPECT_FLOAT_EQ(Alpha(panel), 0.7f);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

TEST_F(PopupBaseTest, ExitDeactivatesAtOnceAndStopsTheShowTweens) {
    PopupBase& popup = MakePopup(PopupTweenType::Scale);
    popup.Show();
    // A third of the way into the show, so there are running tweens for Exit to stop. No frame
    // follows Exit: the panel, the backdrop and the tween count must all be settled when it
    // returns.
    RunFor(0.1f);
    popup.Exit();
    EXPECT_FALSE(popup.IsShow);
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(BackdropActive());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(PopupBaseTest, ATweenTypeOutsideTheFourOnlyFlipsIsShow) {
    // 7 matches no named value, so the popup finds no branch to follow for showing or hiding.
    PopupBase& popup = MakePopup(static_cast<PopupTweenType>(7));
    popup.Show();
    EXPECT_TRUE(popup.IsShow);
    EXPECT_FALSE(PanelActive());
    EXPECT_FALSE(BackdropActive());
    // Switched on by hand, since Show left it off; otherwise the check after Hide could not tell
    // an untouched panel from a deactivated one.
    panel->SetActive(true);
    popup.Hide();
    RunFor(1.f);
    EXPECT_FALSE(popup.IsShow);
    EXPECT_TRUE(PanelActive());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(PopupBaseTest, CloseLeavesOpenThroughTheCloseStateAndExitsHalfASecondLater) {
    // Only an animator that is in Open moves to Close; one in Idle stays there. The delay before
    // the popup goes is the same in all three cases, with or without an animator.
    const struct {
        const char* startState;  // nullptr: no animator
        const char* stateAfter;
    } cases[] = {{"Open", "Close"}, {"Idle", "Idle"}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startState ? c.startState : "no animator");
        PopupBase& popup = MakePopup(PopupTweenType::Static);
        engine::Animator* animator = nullptr;
        if (c.startState) {
            animator = &popup.gameObject().AddComponent<engine::Animator>();
            animator->states = {{"Idle", 1.f, true}, {"Open", 1.f, false}, {"Close", 1.f, false}};
            animator->defaultState = c.startState;
            animator->Play(c.startState);
            popup.Animator.Reset(animator);
        }
        popup.Show();
        engine.RunFrames(1, kFrame);
        popup.Close();
        // Read before another frame runs, so the state has to change within Close itself.
        if (animator) EXPECT_EQ(animator->GetCurrentStateName(), c.stateAfter);
        // The exit is due 0.5 s after Close: at 0.45 s the popup is still fully shown, at 0.55 s
        // it is gone.
        RunFor(0.45f);
        EXPECT_TRUE(PanelActive());
        EXPECT_TRUE(popup.IsShow);
        RunFor(0.1f);
        EXPECT_FALSE(PanelActive());
        EXPECT_FALSE(BackdropActive());
        EXPECT_FALSE(popup.IsShow);
        engine::Destroy(popup.gameObject());
        engine.RunFrames(1, kFrame);
    }
}

TEST_F(PopupBaseTest, CloseWaitsInGameTime) {
    PopupBase& popup = MakePopup(PopupTweenType::Static);
    popup.Show();
    // At half speed the 0.5 s wait takes 1 s of frame time. The checks fall at 0.9 s and 1.1 s,
    // that is 0.45 s and 0.55 s of game time.
    engine.TimeData().timeScale = 0.5f;
    popup.Close();
    RunFor(0.9f);  // 0.45 s of game time
    EXPECT_TRUE(PanelActive());
    RunFor(0.2f);
    EXPECT_FALSE(PanelActive());
}

TEST_F(PopupBaseTest, ShowDuringAPendingCloseKeepsThePopupShown) {
    PopupBase& popup = MakePopup(PopupTweenType::Static);
    popup.Show();
    popup.Close();
    // Close still has 0.2 s to wait when Show comes. The second that follows runs well past that
    // moment, so an exit that had not been called off would hide the popup.
    RunFor(0.3f);
    popup.Show();
    RunFor(1.f);
    EXPECT_TRUE(PanelActive());
    EXPECT_TRUE(popup.IsShow);
}

}  // namespace
