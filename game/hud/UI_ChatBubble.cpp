/*
 * Pops up a bubble with a phrase, hides it after a delay and keeps it turned with the player's
 * camera. A bot reaches Show through one delayed routine begun in Start, the player through
 * UI_Chat. Both then use the same named hide routine, so the latest phrase decides when the panel
 * goes away.
 */
#include "game/hud/UI_ChatBubble.h"
#include "game/foundation/GameEnumFields.h"

#include <glm/geometric.hpp>

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/hud/UI_Chat.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(UI_ChatBubble, Type, Panel, TxtChat);

namespace {
constexpr const char* kHide = "ChatHideRoutine";
}  // namespace

void UI_ChatBubble::OnEnable() {
    FindCamera();
}

void UI_ChatBubble::FindCamera() {
    if (!_cam && P_Controller::HasInstance()) _cam = P_Controller::Instance().CameraPlayer;
}

void UI_ChatBubble::Start() {
    if (Type == GameEnum::ChatBubbleType::Bot) StartRoutine(BotChatRoutine());
}

engine::Routine UI_ChatBubble::BotChatRoutine() {
    co_await engine::WaitForSeconds(_random.Of(gameObject()).Range(BotWaitMin, BotWaitMax));
    if (!UI_Chat::HasInstance()) co_return;
    const std::string phrase = UI_Chat::Instance().GetRandomChat(_random.Of(gameObject()));
    if (!phrase.empty()) Show(phrase);
}

void UI_ChatBubble::Show(const std::string& text) {
    if (Panel) {
        Panel->SetActive(true);
        engine::Transform& t = Panel->transform();
        // An earlier pop may still be running on this transform; left alive, it would drive the
        // scale together with the new one.
        engine::Tweens::Kill(t);
        t.SetLocalScale(glm::vec3(0.f));
        engine::Tweens::Scale(t, 1.f, PopSeconds);
    }
    if (TxtChat) TxtChat->SetText(text);
    // Phrases at 0 s and 1.5 s hide the panel at 3.5 s; without this stop the first wait would cut
    // the second phrase off at 2 s.
    StopRoutine(kHide);
    StartRoutine(kHide, ChatHideRoutine());
}

engine::Routine UI_ChatBubble::ChatHideRoutine() {
    co_await engine::WaitForSeconds(ShowSeconds);
    if (Panel) Panel->SetActive(false);
}

void UI_ChatBubble::LateUpdate() {
    // The player's bubble may wake before the player's controller does.
    FindCamera();
    if (!_cam) return;
    const glm::vec3 forward = _cam->forward();
    // The target is a point ahead along the camera's view, not the camera itself. A zero forward
    // would put it on the bubble's own position and give no direction.
    if (glm::length(forward) > 0.f) transform().LookAt(transform().position() + forward);
}
