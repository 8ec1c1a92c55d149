#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/PopupBase.h"
#include "game/foundation/SingletonGame.h"

namespace Pellan {

// The yes/no dialog of the game, over its window. Show sets it up and returns it, so a
// caller may chain the changes to its buttons:
//
//   PopupConfirm::Instance().Show("Exit", "Leave the level?", onYes, nullptr).HideNo();
//
// The three click operations are bound to the dialog's buttons in the scene.
class PopupConfirm : public SingletonGame<PopupConfirm> {
public:
    // --- set in the scene ---
    engine::Ref<Pellan::PopupBase> PopupBase;
    engine::Ref<engine::Text> TxtMessage;
    engine::Ref<engine::Text> TxtTitle;
    engine::Ref<engine::Text> TxtNo;
    engine::Ref<engine::Text> TxtYes;
    engine::Ref<engine::GameObject> ButtonYes;
    engine::Ref<engine::GameObject> ButtonNo;

    // Called by a click on Yes or No; may be empty.
    std::function<void()> YesCallback;
    std::function<void()> NoCallback;

    // Shows the window with both buttons labelled "Yes" and "No". An empty `yes` or `no`
    // keeps the callback stored earlier (Hide clears them).
    PopupConfirm& Show(const std::string& title, const std::string& text, std::function<void()> yes,
                       std::function<void()> no);
    PopupConfirm& HideYes();
    PopupConfirm& HideNo();
    PopupConfirm& EditTextYes(const std::string& text);
    PopupConfirm& EditTextNo(const std::string& text);

    // The stored callback when set, then Hide.
    void OnClickYes();
    void OnClickNo();
    // Hide without calling anything.
    void OnClickExit();
    // Clears both callbacks, then hides the window.
    void Hide();
};

}  // namespace Pellan
