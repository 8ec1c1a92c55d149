/*
 * Runs a bot's disguise. InitChangeBody starts a loop that now and then draws whether to take the
 * cardboard look, sets IsChangeBody and a walking point for BotAI to read, and starts a timer for
 * the way back. ChangeBody switches models and speed and plays a short effect, but leaves
 * IsChangeBody to the routines.
 */
#include "game/opponents/BotBody.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Reflection.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotCatch.h"
#include "game/opponents/NavRandom.h"

REGISTER_COMPONENT(BotBody, CardBoard, CardBoardInBody, HideBodyList, EffectCardboardList);

namespace {
constexpr float kDisguiseRadius = 30.f;
constexpr float kEffectSeconds = 1.5f;
// A disguise is tried every 10-19 s and taken on 39 draws in 100.
constexpr int kDisguiseMinSeconds = 10;
constexpr int kDisguiseMaxSecondsExclusive = 20;
constexpr int kDisguiseFromRoll = 61;
}  // namespace

void BotBody::Start() {
    Fetch();
}

void BotBody::Fetch() {
    if (!_botAi) _botAi = gameObject().GetComponent<BotAI>();
    if (!_botCatch) _botCatch = gameObject().GetComponent<BotCatch>();
}

void BotBody::ChangeBody(GameEnum::BodyType type) {
    Fetch();
    const bool cardboard = type == GameEnum::BodyType::CardBoard;
    if (!cardboard && type != GameEnum::BodyType::Body) return;
    for (const auto& part : HideBodyList) {
        if (part) part->SetActive(!cardboard);
    }
    if (CardBoard) CardBoard->SetActive(cardboard);
    if (CardBoardInBody) CardBoardInBody->SetActive(!cardboard);
    if (_botAi) _botAi->SetSpeed(cardboard ? _botAi->SpeedCardBoard : _botAi->SpeedBody);
    PlayEffect();
}

void BotBody::InitChangeBody() {
    Fetch();
    // one loop per bot, however often it is started
    StopRoutine("ChangeBodyRoutine");
    StartRoutine("ChangeBodyRoutine", ChangeBodyRoutine());
}

void BotBody::StopChangeBody() {
    // Stopping in the middle of a disguise also drops the pending return, so the look and
    // IsChangeBody stay as they are until the caller changes them.
    StopAllRoutines();
}

engine::Routine BotBody::ChangeBodyRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(
            static_cast<float>(Random().Range(kDisguiseMinSeconds, kDisguiseMaxSecondsExclusive)));
        const int roll = Random().Range(0, 100);
        const bool carrying = _botCatch && _botCatch->IsHasCatch();
        const bool dead = _botAi && _botAi->IsDeath();
        // A roll of 60 waits for the next round, 61 goes on. A carrying bot is left out, so a
        // disguise does not begin during a delivery.
        if (roll < kDisguiseFromRoll || IsChangeBody || carrying || dead) continue;
        ChangeBody(GameEnum::BodyType::CardBoard);
        IsChangeBody = true;
        // No wait lies between setting the flag and this line, so BotAI does not steer by the
        // previous disguise's point.
        NavMeshRandomPos = RandomNavMeshLocation(kDisguiseRadius);
        StartRoutine("ReturnBodyRoutine", ReturnBodyRoutine());
    }
}

engine::Routine BotBody::ReturnBodyRoutine() {
    // The return comes after at most 6 s and the next try after at least 10 s, so disguises do not
    // overlap.
    co_await engine::WaitForSeconds(Random().Range(3.f, 6.f));
    ChangeBody(GameEnum::BodyType::Body);
    IsChangeBody = false;
}

void BotBody::PlayEffect() {
    for (const auto& effect : EffectCardboardList) {
        if (!effect) continue;
        effect->gameObject().SetActive(true);
        effect->Play(true);
    }
    // Restarts the hiding delay: with effects at 0 s and 1 s, they are hidden at 2.5 s instead of
    // being cut off at 1.5 s.
    StopRoutine("HideEffectRoutine");
    StartRoutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Routine BotBody::HideEffectRoutine() {
    co_await engine::WaitForSeconds(kEffectSeconds);
    for (const auto& effect : EffectCardboardList) {
        if (effect) effect->gameObject().SetActive(false);
    }
}

glm::vec3 BotBody::RandomNavMeshLocation(float radius) {
    return NavRandom::Around(Random(), transform().position(), radius);
}
