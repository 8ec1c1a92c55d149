/*
 * Asks the player for a rating before the win popup and passes the level's end on to it. Show
 * remembers the end type, a star or the exit button marks the prompt as answered, and Hide opens
 * PopupWin with the remembered type. Five stars also start a review request, which runs through
 * the service's callbacks independently of the popup closing. The listeners stay on the service
 * until Unsubscribe, at the latest in OnDestroy.
 */
#include "game/popups/PopupRate.h"

#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "engine/ui/UIActions.h"
#include "game/popups/PopupWin.h"
#include "game/save/GameSave.h"

REGISTER_COMPONENT(PopupRate, PopupBase, ButtonNoThanks, StarList);
REGISTER_UI_ACTION_INT(PopupRate, OnClickStar);
REGISTER_UI_ACTION(PopupRate, OnClickExit);

namespace {
constexpr const char* kShowNoThanks = "ShowNoThanksLater";
constexpr const char* kHideLater = "HideLater";
const engine::Color kStarLit{1.f, 0.8f, 0.16f, 1.f};
const engine::Color kStarDim{0.55f, 0.57f, 0.64f, 1.f};
}  // namespace

void PopupRate::Show(GameEnum::EndGameType type) {
    // Returning here opens no win popup either, so a caller must test IsRate first, as
    // PopupWin::ShowEnd does.
    if (GameSave::IsRate()) return;
    _type = type;
    LightStars(0);
    if (PopupBase) PopupBase->Show();
    if (ButtonNoThanks) ButtonNoThanks->SetActive(false);
    // Ends a wait left from an earlier opening, which could otherwise show the button too soon.
    StopRoutine(kShowNoThanks);
    StartRoutine(kShowNoThanks, ShowNoThanksLater());
}

engine::Routine PopupRate::ShowNoThanksLater() {
    co_await engine::WaitForSeconds(NoThanksDelay);
    if (ButtonNoThanks) ButtonNoThanks->SetActive(true);
}

void PopupRate::OnClickStar(int star) {
    LightStars(star);
    if (star == 5) StartRequestReview();
    // Taps on other stars before it closes change the stars, not when it closes.
    StopRoutine(kHideLater);
    StartRoutine(kHideLater, HideLater());
    GameSave::Rate();
}

engine::Routine PopupRate::HideLater() {
    co_await engine::WaitForSeconds(HideDelay);
    Hide();
}

void PopupRate::Hide() {
    GameSave::Rate();
    StopRoutine(kHideLater);
    // Closed already (the exit button while a star's close was pending): the win popup, which
    // pays as it opens, is opened once.
    if (!PopupBase || !PopupBase->IsShow) return;
    PopupBase->Exit();
    if (PopupWin::HasInstance()) PopupWin::Instance().Show(_type);
}

void PopupRate::OnClickExit() {
    GameSave::Rate();
    Hide();
}

void PopupRate::LightStars(int star) {
    // Indexes start at 0 and stars at 1: for star 3, images 0, 1 and 2 are lit and 3 and 4 dimmed;
    // 0 dims the whole row.
    for (std::size_t i = 0; i < StarList.size(); ++i)
        if (StarList[i]) StarList[i]->color = static_cast<int>(i) < star ? kStarLit : kStarDim;
}

// --- in-app review -------------------------------------------------------------------------

void PopupRate::StartRequestReview() {
    engine::sdk::Review* review = engine::sdk::Services::Current().review;
    // One review at a time: _isRequesting covers the wait for the ticket, _reviewInfo the time
    // from launch to finish.
    if (!review || _isRequesting || _reviewInfo) return;
    // Listeners are added once per service; a repeated request to the same one reuses them.
    if (review != _review) {
        Unsubscribe();
        _review = review;
        _requestedListener = review->ReviewRequestedCallback.Add(
            Token(), [this](std::optional<engine::sdk::ReviewInfo> info, engine::sdk::ServiceError error) {
                OnReviewRequested(info, error);
            });
        _finishedListener =
            review->ReviewFinishedCallback.Add(Token(), [this](engine::sdk::ServiceError) { OnReviewFinished(); });
    }
    // Set before the call, since OnReviewRequested drops a reply that comes while the flag is
    // false.
    _isRequesting = true;
    review->RequestReviewFlow();
}

void PopupRate::OnReviewRequested(const std::optional<engine::sdk::ReviewInfo>& info,
                                  const engine::sdk::ServiceError& error) {
    if (!_isRequesting) return;
    _isRequesting = false;
    if (error || !info) return;
    // Stored before the launch, so a finish reported during the call clears it. The launch uses
    // the parameter, which that reset does not touch.
    _reviewInfo = info;
    _review->LaunchReviewFlow(*info);
}

void PopupRate::OnReviewFinished() {
    // Runs whether the flow succeeded or failed, and frees the way for another request.
    _reviewInfo.reset();
}

void PopupRate::Unsubscribe() {
    // The service outlives the scene; a listener of a popup that is gone stays behind otherwise.
    if (_review && engine::sdk::Services::Current().review == _review) {
        // Reached only while the remembered service is still the current one; otherwise the
        // pointer is dropped without being used, as its service may be gone.
        _review->ReviewRequestedCallback.Remove(_requestedListener);
        _review->ReviewFinishedCallback.Remove(_finishedListener);
    }
    _review = nullptr;
}

void PopupRate::OnDestroy() {
    Unsubscribe();
}
