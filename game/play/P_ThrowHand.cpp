/*
 * Holds one item and launches a flying copy of it. OnTriggerEnter fills the hand, Throw stores the
 * target and starts the animation, and the release event or the timed routine raises _isThrow and
 * _isTarget. The next Update then throws and empties the hand. _isThrow stays on afterwards;
 * _isTarget makes each release count once.
 */
#include "game/play/P_ThrowHand.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/Tags.h"
#include "game/play/ItemClaim.h"
#include "game/play/ItemThrow.h"
#include "game/play/LaunchVelocity.h"
#include "game/play/P_Animation.h"
#include "game/play/P_Controller.h"
#include "game/play/P_ThrowAnim.h"

REGISTER_COMPONENT(P_ThrowHand, ThrowAnim, ThrowPoint, TimeBeginThrow, TimeEndThrow, LaunchSpeed);

namespace {
// A velocity this small is no throw.
constexpr float kNoVelocity2 = 1e-10f;
}  // namespace

bool P_ThrowHand::IsHasItemOnHand() const {
    // The reference can still be set while the object waits for its destruction, so that is
    // checked too.
    return static_cast<bool>(_itemClaim) && !_itemClaim->gameObject().IsDestroyPending();
}

ItemClaim* P_ThrowHand::HeldItem() const {
    return IsHasItemOnHand() ? _itemClaim.Get() : nullptr;
}

void P_ThrowHand::Start() {
    if (ThrowAnim) ThrowAnim->OnThrowObject.Add(Token(), [this](int value) { OnThrowObject(value); });
}

void P_ThrowHand::OnThrowObject(int value) {
    if (value != P_ThrowAnim::ReleaseItem) return;
    _isThrow = true;
    _isTarget = true;
    Pellan::SoundUtils::Throw();
}

void P_ThrowHand::Throw(engine::Transform& t) {
    _pointTarget.Reset(&t);
    if (P_Controller::HasInstance()) {
        if (P_Animation* animation = P_Controller::Instance().CharacterAnimation.Get())
            animation->PlayTrigger(GameEnum::AnimationType::Throw);
    }
}

void P_ThrowHand::Update() {
    if (!_isThrow) return;
    ItemClaim* item = HeldItem();
    // With the item, hand point or target gone, the release is dropped, so it cannot fire later
    // with the next item.
    if (!item || !ThrowPoint || !_pointTarget) {
        _isTarget = false;
        return;
    }
    const glm::vec3 from = ThrowPoint->position();
    // The sign is turned because the launch formula gets gravity as a downward amount: a y of
    // -9.81 is passed as 9.81.
    _velocity = LaunchVelocity::For(item->LaunchType, from, _pointTarget->position(), LaunchSpeed,
                                    -engine::Physics::gravity().y);
    if (!_isTarget) return;
    ItemThrow* flying = nullptr;
    // The squared length is compared, so the limit of 1e-10 stands for a speed of 1e-5. Below it
    // no copy is made and flying stays null.
    if (glm::dot(_velocity, _velocity) >= kNoVelocity2 && item->ItemThrowPrefabs) {
        engine::GameObject& copy =
            engine::Instantiate(item->ItemThrowPrefabs->gameObject(), from, glm::quat(1.f, 0.f, 0.f, 0.f));
        copy.SetActive(true);
        flying = copy.GetComponent<ItemThrow>();
        if (flying) {
            flying->Launch();
            if (flying->Rigid) flying->Rigid->AddForce(_velocity, engine::ForceMode::VelocityChange);
        }
    }
    _isTarget = false;
    item->Destroy();
    // The hand is emptied before the callback, so listeners already find HeldItem null.
    _itemClaim.Reset();
    ThrowCallback.Invoke(flying);
}

void P_ThrowHand::StartTimedThrow() {
    StartRoutine(BeginThrowRoutine());
    StartRoutine(EndThrowRoutine());
}

engine::Routine P_ThrowHand::BeginThrowRoutine() {
    co_await engine::WaitForSeconds(TimeBeginThrow);
    _isThrow = true;
    _isTarget = true;
}

engine::Routine P_ThrowHand::EndThrowRoutine() {
    co_await engine::WaitForSeconds(TimeEndThrow);
}

void P_ThrowHand::OnTriggerEnter(engine::Collider& other) {
    // An item touched while another is held is left alone.
    if (!other.CompareTag(Tags::ItemClaim) || IsHasItemOnHand() || !ThrowPoint) return;
    ItemClaim* item = other.gameObject().GetComponent<ItemClaim>();
    if (!item) return;
    _itemClaim.Reset(item);
    item->Claim(*ThrowPoint);
}
