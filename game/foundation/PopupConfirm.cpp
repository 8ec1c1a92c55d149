/*
 * Fills a yes/no dialog and runs the callback of the button pressed. Show opens the window, resets
 * buttons and labels and stores the callbacks; the other setters return the dialog so that they
 * can be chained after it. A click on yes or no runs its callback and then Hide, which drops both
 * callbacks and animates the window out.
 */
#include "game/foundation/PopupConfirm.h"

#include <utility>

#include "engine/core/Reflection.h"
#include "engine/ui/UIActions.h"

namespace Pellan {

REGISTER_COMPONENT(PopupConfirm, PopupBase, TxtMessage, TxtTitle, TxtNo, TxtYes, ButtonYes, ButtonNo);
REGISTER_UI_ACTION(PopupConfirm, OnClickYes);
REGISTER_UI_ACTION(PopupConfirm, OnClickNo);
REGISTER_UI_ACTION(PopupConfirm, OnClickExit);

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// A copy runs: the callback may show the dialog again and replace the one running.
void Call(const std::function<void()>& callback) {
    if (!callback) return;
    const std::function<void()> run = callback;
    run();
}

}  // namespace

PopupConfirm& PopupConfirm::Show(const std::string& title, const std::string& text, std::function<void()> yes,
                                 std::function<void()> no) {
    if (PopupBase) PopupBase->Show();
    SetLabel(TxtMessage, text);
    SetLabel(TxtTitle, title);
    // Undoes an earlier HideYes or HideNo, as the label lines below undo edited texts. Those calls
    // therefore have to come after Show.
    if (ButtonYes) ButtonYes->SetActive(true);
    if (ButtonNo) ButtonNo->SetActive(true);
    SetLabel(TxtNo, "No");
    SetLabel(TxtYes, "Yes");
    if (yes) YesCallback = std::move(yes);
    if (no) NoCallback = std::move(no);
    return *this;
}

PopupConfirm& PopupConfirm::HideYes() {
    if (ButtonYes) ButtonYes->SetActive(false);
    return *this;
}

PopupConfirm& PopupConfirm::HideNo() {
    if (ButtonNo) ButtonNo->SetActive(false);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextYes(const std::string& text) {
    SetLabel(TxtYes, text);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextNo(const std::string& text) {
    SetLabel(TxtNo, text);
    return *this;
}

void PopupConfirm::OnClickYes() {
    // Runs before Hide, because Hide clears the stored callbacks.
    Call(YesCallback);
    Hide();
}

void PopupConfirm::OnClickNo() {
    Call(NoCallback);
    Hide();
}

// Leaves without an answer: neither callback runs.
void PopupConfirm::OnClickExit() {
    Hide();
}

void PopupConfirm::Hide() {
    // Show stores only non-empty callbacks, so without this a later dialog given none would run
    // the previous one's.
    YesCallback = nullptr;
    NoCallback = nullptr;
    if (PopupBase) PopupBase->Hide();
}

}  // namespace Pellan
