/*
 * Tells the monsters what a collider belongs to and whether it may be hunted, and passes kills on
 * to the player. Components on the collider's own object decide: P_Catch marks the player and
 * BotBody a bot. The player's state comes from P_Controller::Instance().
 */
#include "game/opponents/MonsterPrey.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotBody.h"
#include "game/play/P_Body.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"

bool MonsterPrey::IsPlayer(const engine::Collider& collider) {
    return collider.gameObject().GetComponent<P_Catch>() != nullptr;
}

BotAI* MonsterPrey::Bot(const engine::Collider& collider) {
    if (!collider.gameObject().GetComponent<BotBody>()) return nullptr;
    // Can still be null when the object has a BotBody but no BotAI, so callers test the result.
    return collider.gameObject().GetComponent<BotAI>();
}

bool MonsterPrey::IsVisible(const engine::Collider& collider) {
    // For a bot only the disguise counts; the shield test below is for the player.
    if (const BotBody* body = collider.gameObject().GetComponent<BotBody>()) return !body->IsChangeBody;
    if (!IsPlayer(collider)) return false;
    const P_Controller& player = P_Controller::Instance();
    const P_Body* body = player.CharacterBody.Get();
    // A player without a body counts as undisguised, so only the shield can hide it then.
    return !(body && body->IsChangeBody()) && !player.IsShield();
}

bool MonsterPrey::IsPlayerShielded() {
    return P_Controller::Instance().IsShield();
}

void MonsterPrey::KillPlayer() {
    P_Controller::Instance().Death();
}

engine::Transform* MonsterPrey::PlayerTransform() {
    return P_Controller::Instance().CharacterTransform();
}
