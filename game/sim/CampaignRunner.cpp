/*
 * Plays several levels in a row inside one LevelSession and reports each level and the final
 * balances. Run makes a new LevelPlay for each level, which adds the autopilot, presses the start
 * button and ticks the session until the scene has been replaced by the next one. Between ticks it
 * answers the popup on screen according to the chosen policy. Progress and balances are read from
 * the save models, so each level starts from what the one before it left there. A timeout, an
 * error or a next level that does not start ends the campaign early.
 */
#include "game/sim/CampaignRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/play/Mission.h"
#include "game/play/P_Controller.h"
#include "game/popups/PopupLose.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupTimeUp.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameModels.h"
#include "game/save/ZoneModels.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/LevelSession.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

// How long a popup's way out may take before the campaign calls it stuck: a rewarded video
// (the simulated SDK shows it for a few seconds), a delayed decline button, the reload.
constexpr double kPopupSeconds = 30.0;

bool Shown(const Pellan::PopupBase* popup) {
    return popup != nullptr && popup->IsShow;
}
// HasInstance is asked first, so Instance is not called for a popup the scene does not have.
template <typename Popup>
bool Shown() {
    return Popup::HasInstance() && Shown(Popup::Instance().PopupBase.Get());
}
bool Active(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Follows the stored progress at the time of the call: zone 0 with level id 3 gives "Level_0_3".
// After a level has ended it can therefore name the next one.
std::string CurrentLevelName() {
    const int zone = ZoneModels::GetData().CurrentZoneId;
    return "Level_" + std::to_string(zone) + "_" + std::to_string(ZoneModels::GetLevelId(zone));
}

// One level from its start screen to the reload that ends it, pressing `choose` on its popups.
class LevelPlay {
public:
    LevelPlay(LevelSession& session, const CampaignOptions& options) : _session(session), _options(options) {}

    CampaignLevelResult Play() {
        _result.Level = CurrentLevelName();
        // Balances before the level; the result reports the differences, not the totals.
        const int gold = GameModels::GetData().Gold;
        const int diamonds = GameModels::GetData().Diamond;
        // Held for the whole level: this reference turning empty is how the loop sees the reload,
        // since Mission::Instance() would by then mean the next level's mission.
        const engine::Ref<Mission> mission(Mission::Instance());
        P_Autopilot::AddTo(P_Controller::Instance());
        if (!_session.TouchToPlay()) return Fail("the start screen's button could not be pressed");

        const double start = engine::Time::time();
        // Negative while the old scene still stands, then the game time at which it was first seen
        // gone.
        double reloaded = -1.0;
        // The level is over once its scene has gone (a reload) and the next one has started.
        while (mission || !Mission::HasInstance()) {
            const double now = engine::Time::time();
            // This limit holds only while the mission exists; after that the 30 s limit below
            // takes over. With the default 600 s, a level that goes away at 590 s still leaves the
            // next one until 620 s to start.
            if (mission && now - start > _options.MaxSecondsPerLevel) {
                _result.Outcome = "timeout";
                break;
            }
            if (!mission && reloaded < 0.0) reloaded = now;
            if (reloaded >= 0.0 && now - reloaded > kPopupSeconds) {
                // Outcome is left as it was, so a level that was won still counts as a win
                // although the campaign stops after it.
                _result.NextLevelError = "the next level, " + CurrentLevelName() + ", did not start";
                break;
            }
            _session.Tick();
            // Tested again because the tick may just have removed the mission, and its popups with
            // it.
            if (mission) Answer();
        }
        _result.GameSeconds = engine::Time::time() - start;
        _result.Gold = GameModels::GetData().Gold - gold;
        _result.Diamonds = GameModels::GetData().Diamond - diamonds;
        // Still empty when the level went away without a win popup or a declined lose popup having
        // been answered.
        if (_result.Outcome.empty()) _result.Outcome = "error";
        return _result;
    }

private:
    bool Reward() const { return _options.Choose == CampaignOptions::Choice::Reward; }
    // Revives and extra time share one allowance: with the default of 3, two revives and one time
    // extension use it up, and the next such popup is declined.
    bool RewardLeft() const { return _result.Revives + _result.MoreTime < _options.MaxRewardsPerLevel; }

    CampaignLevelResult Fail(std::string why) {
        _result.Outcome = "error";
        _result.Error = std::move(why);
        return _result;
    }

    // Presses the chosen button of the popup on screen, once per showing of it; the buttons
    // that come late (the decline buttons) are pressed when they have come.
    void Answer() {
        // A popup can stay on screen for a while after its button was pressed; this keeps it from
        // being pressed again on the next tick.
        if (engine::Time::time() < _busyUntil) return;
        if (Shown<PopupRate>()) {
            // the rating prompt on the way to the win popup: five stars, or closed unrated
            PopupRate& rate = PopupRate::Instance();
            if (Reward()) {
                rate.OnClickStar(5);
            } else {
                rate.OnClickExit();
            }
            Wait();
        } else if (Shown<PopupWin>()) {
            PopupWin& win = PopupWin::Instance();
            // Reached on every tick while the decline button is still hidden, hence the test. A
            // level whose extra time was declined ends on this same popup, and only _timeUp tells
            // it from a win.
            if (_result.Outcome.empty()) _result.Outcome = _timeUp ? "time_up" : "win";
            if (Reward()) {
                // The win reward does not draw on the allowance of RewardLeft.
                win.OnClickReward();
                // The reload normally ends the loop in Play during this wait. If the mission is
                // still there after 30 game seconds, the button is pressed again.
                Wait(kPopupSeconds);
            } else if (Active(win.ButtonNoThanks)) {
                win.OnClickNoThanks();
                Wait(kPopupSeconds);
            }
        } else if (Shown<PopupTimeUp>()) {
            PopupTimeUp& timeUp = PopupTimeUp::Instance();
            if (Reward() && RewardLeft()) {
                ++_result.MoreTime;
                timeUp.OnClick();
                Wait();
            } else if (Active(timeUp.ButtonNoThanks)) {
                // Remembered for the win popup that follows; Outcome stays empty until then.
                _timeUp = true;
                timeUp.OnClickNoThanks();
                Wait();
            }
        } else if (Shown<PopupLose>()) {
            PopupLose& lose = PopupLose::Instance();
            if (Reward() && RewardLeft()) {
                ++_result.Revives;
                lose.OnClick();
                Wait();
            } else {
                // Set only when the revive is declined. After a revive Outcome stays empty, so the
                // level can still end as a win.
                _result.Outcome = "player_died";
                lose.OnClickNoThanks();
                Wait(kPopupSeconds);
            }
        }
    }
    // Lets a pressed button's consequences (a video, a popup's tween) happen before the next press.
    void Wait(double seconds = 1.0) { _busyUntil = engine::Time::time() + seconds; }

    LevelSession& _session;
    const CampaignOptions& _options;
    CampaignLevelResult _result;
    bool _timeUp = false;
    // In game time, like the limits in Play.
    double _busyUntil = 0.0;
};

}  // namespace

CampaignResult CampaignRunner::Run(const CampaignOptions& options,
                                   const std::function<void(const CampaignLevelResult&)>& onLevel) {
    CampaignResult result;
    LevelRunOptions start;
    start.FromStoredProgress = true;
    start.Seed = options.Seed;
    start.DataDir = options.DataDir;
    start.ContentDir = options.ContentDir;
    // One session serves the whole campaign; the scene reloads inside it, so progress carries over
    // from level to level.
    LevelSession session(start);
    if (!session.Ok()) {
        result.Error = session.Error();
        return result;
    }
    for (int i = 0; i < options.Levels; ++i) {
        LevelPlay play(session, options);
        result.Levels.push_back(play.Play());
        if (onLevel) onLevel(result.Levels.back());
        const std::string& outcome = result.Levels.back().Outcome;
        // "time_up" and "player_died" do not stop the campaign; the next pass plays whatever level
        // the progress then names.
        if (outcome == "timeout" || outcome == "error") break;
        if (!result.Levels.back().NextLevelError.empty()) {
            result.Error = result.Levels.back().NextLevelError;
            break;
        }
    }
    result.Gold = GameModels::GetData().Gold;
    result.Diamonds = GameModels::GetData().Diamond;
    result.Zone = ZoneModels::GetData().CurrentZoneId;
    result.LevelIndex = ZoneModels::GetLevelId(result.Zone);
    return result;
}

std::string CampaignRunner::ToJson(const CampaignLevelResult& level, CampaignOptions::Choice choice) {
    // Doubled braces print as one. The closing brace is added at the end, so that the optional
    // error can still go inside the object.
    std::string json = fmt::format(
        R"({{"level":"{}","choice":"{}","outcome":"{}","gold":{},"diamonds":{},"revives":{},"more_time":{},)"
        R"("game_seconds":{:.2f})",
        level.Level, CampaignOptions::ChoiceName(choice), level.Outcome, level.Gold, level.Diamonds, level.Revives,
        level.MoreTime, level.GameSeconds);
    if (!level.Error.empty()) json += R"(,"error":)" + nlohmann::json(level.Error).dump();
    return json + "}";
}

std::string CampaignRunner::ToJson(const CampaignResult& result, int levelsAsked) {
    int wins = 0;
    // Levels that ended as "time_up" are not wins, although they too close on the win popup. If 5
    // levels are asked for and the third times out, "campaign" is 5 and "played" is 3.
    for (const auto& level : result.Levels) wins += level.Outcome == "win" ? 1 : 0;
    std::string json = fmt::format(
        R"({{"campaign":{},"played":{},"wins":{},"gold":{},"diamonds":{},"zone":{},"level_index":{})", levelsAsked,
        result.Levels.size(), wins, result.Gold, result.Diamonds, result.Zone, result.LevelIndex);
    if (!result.Error.empty()) json += R"(,"error":)" + nlohmann::json(result.Error).dump();
    return json + "}";
}
