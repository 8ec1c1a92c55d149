/*
 * Turns the player's arrival with an item into one throw, then switches its own object off.
 * _isFinish blocks further entries until Reopen clears it.
 */
#include "game/play/ThrowFinish.h"

#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Tags.h"
#include "game/play/GameManager.h"
#include "game/play/P_Body.h"
#include "game/play/P_Controller.h"
#include "game/play/P_ThrowHand.h"

REGISTER_COMPONENT(ThrowFinish);

void ThrowFinish::Start() {
    if (engine::GameObject* target = engine::GameObject::FindWithTag(Tags::TargetThrow))
        Target.Reset(&target->transform());
}

void ThrowFinish::OnTriggerEnter(engine::Collider& other) {
    if (_isFinish || !other.CompareTag(Tags::Player) || !P_Controller::HasInstance()) return;
    P_Controller& player = P_Controller::Instance();
    P_ThrowHand* hand = player.ThrowHand.Get();
    // Checked before the flag is set, so a player who comes empty-handed can return with an item.
    if (!hand || !hand->IsHasItemOnHand()) return;
    _isFinish = true;
    if (player.CharacterBody) player.CharacterBody->ChangeBody(GameEnum::BodyType::Body);
    player.StopMovement(true);
    if (GameManager::HasInstance()) GameManager::Instance().VisibleControl(false);
    player.SetRotation(transform());
    if (Target) hand->Throw(*Target);
    OnFinish.Invoke();
    // Runs after the listeners, so a Reopen called from inside OnFinish would be undone here.
    gameObject().SetActive(false);
}

void ThrowFinish::Reopen() {
    _isFinish = false;
    gameObject().SetActive(true);
}
