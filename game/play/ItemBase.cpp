/*
 * Takes a level item through lying, carried and delivered, with two flags holding the state. A
 * trigger entry offers the item to the player's or a bot's carrier; Catch hangs it on a point,
 * Release frees it and either Complete ends the cycle. After that Catch and Release return early,
 * so delivery is final.
 */
#include "game/play/ItemBase.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/Tags.h"
#include "game/play/ItemCarrier.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(ItemBase);

namespace {
constexpr float kClaimEffectSeconds = 1.f;
}

void ItemBase::Start() {
    FetchBody();
}

void ItemBase::FetchBody() {
    if (!_rigid) _rigid = gameObject().GetComponent<engine::Rigidbody>();
    if (!_box) _box = gameObject().GetComponent<engine::BoxCollider>();
}

void ItemBase::SetCarried(bool carried) {
    // a pick-up may come before the item's first frame
    FetchBody();
    if (_rigid) {
        // A held body is kinematic and without gravity, so physics does not pull it off the carry
        // point; its box becomes a trigger so that it does not push against the carrier.
        _rigid->useGravity = !carried;
        _rigid->isKinematic = carried;
    }
    if (_box) _box->isTrigger = carried;
}

void ItemBase::Catch(engine::Transform& p) {
    if (_isComplete) return;
    _isCatch = true;
    transform().SetParent(&p, true);
    transform().SetLocalPosition(glm::vec3(0.f));
    SetCarried(true);
    // Invoked after the flag, parent and body are set, so listeners see an item that is already
    // held.
    ItemCatchCallback.Invoke(GameEnum::ItemCatchType::Catch);
    // the item is already held: a missing effect must not undo the pick-up half-way
    Pellan::PoolUtils::SpawnOrLog("ItemBase", PoolConstants::ClaimItem, transform().position(),
                                  glm::quat(1.f, 0.f, 0.f, 0.f), kClaimEffectSeconds);
}

void ItemBase::Release() {
    // a delivered item stays on its slot
    if (!_isCatch || _isComplete) return;
    // Cleared before the callback, so a listener that calls Release again returns at once.
    _isCatch = false;
    transform().SetParent(nullptr, true);
    SetCarried(false);
    ItemCatchCallback.Invoke(GameEnum::ItemCatchType::Release);
}

void ItemBase::Complete(engine::Transform& p) {
    // The body settings are left alone: an item delivered from a carrier stays kinematic and does
    // not fall off its slot.
    _isComplete = true;
    transform().SetParent(&p, false);
    // These resets give the item the slot's own pose and scale in place of those it was carried
    // with.
    transform().SetLocalPosition(glm::vec3(0.f));
    transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    transform().SetLocalScale(glm::vec3(1.f));
}

void ItemBase::Complete() {
    _isComplete = true;
    gameObject().SetActive(false);
}

void ItemBase::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tags::Player)) {
        if (P_Catch* carrier = P_Controller::Instance().CharacterCatchItem.Get()) carrier->Catch(*this);
    } else if (other.CompareTag(Tags::AI)) {
        // The bot's carrier is looked up on the tagged collider's own object; without one there
        // the item stays where it is.
        if (ItemCarrier* carrier = other.gameObject().GetComponent<ItemCarrier>()) carrier->Catch(*this);
    }
}
