/*
 * Turns control settings, speed changes and life events into calls on the player's character,
 * camera and helper components. Each frame it writes the scheme and the look multipliers to the
 * character's input. Death and rebirth form a cycle guarded by flags: Death sets IsDeath and takes
 * the speed away, Reborn clears it, returns the character to CurrentCheckPoint and refuses new
 * deaths until the shield timer ends. Both tell P_Callback last, when flags, speed and position
 * are already settled.
 */
#include "game/play/P_Controller.h"
#include "game/foundation/GameEnumFields.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/character/CharacterInput.h"
#include "engine/character/CharacterMovement.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/TouchManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundUtils.h"
#include "game/hud/UI_ChatBubble.h"
#include "game/hud/UI_Name.h"
#include "game/play/Boxes.h"
#include "game/play/GameManager.h"
#include "game/play/P_Animation.h"
#include "game/play/P_Body.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Magnet.h"
#include "game/play/P_Navigate.h"
#include "game/play/P_Skin.h"
#include "game/play/P_Speed.h"
#include "game/play/P_ThrowHand.h"

REGISTER_COMPONENT(P_Controller, ControllerType, PitchSensitive, YawSensitive, CameraPlayer, CharacterRoot, Character,
                   CharacterMovement, CharacterCamera, CharacterBody, CharacterCatchItem, CharacterBoosterMagnet,
                   CharacterBoosterSpeed, CharacterNavigateItem, CharacterAnimation, Skin, CurrentSpeed, CardboardSpeed,
                   TimeReborn, ShieldReborn, EffectReborn, Name, ChatBubble, TargetPoint, Rigid, IsImmortal, Box,
                   ThrowHand);

namespace {

constexpr float kDeathEffectHeight = 0.5f;
constexpr float kDeathEffectSeconds = 2.f;

engine::ControlScheme SchemeOf(GameEnum::ControllerType type) {
    switch (type) {
        case GameEnum::ControllerType::Keyboard:
            return engine::ControlScheme::Keyboard;
        case GameEnum::ControllerType::BlueStack:
            return engine::ControlScheme::BlueStack;
        case GameEnum::ControllerType::Mobile:
            break;
    }
    // Mobile and a value outside the enumeration both end here.
    return engine::ControlScheme::Mobile;
}

}  // namespace

bool P_Controller::IsShield() const {
    return ShieldReborn && ShieldReborn->activeSelf();
}

void P_Controller::Start() {
    CurrentPitch = PitchSensitive;
    CurrentYaw = YawSensitive;
    // the player's own name label faces the player's camera
    if (Name) Name->Camera = CameraPlayer;
    ApplyScheme();
}

void P_Controller::Update() {
    // the scheme and the look multipliers may change during play (settings)
    ApplyScheme();
}

// The input component may sit on either character: the root is asked first, Character only when
// the root is unset or carries none.
engine::CharacterInput* P_Controller::InputHandler() const {
    if (CharacterRoot) {
        if (auto* input = CharacterRoot->gameObject().GetComponent<engine::CharacterInput>()) return input;
    }
    if (Character) return Character->gameObject().GetComponent<engine::CharacterInput>();
    return nullptr;
}

void P_Controller::ApplyScheme() {
    engine::CharacterInput* input = InputHandler();
    if (!input) return;
    input->scheme = SchemeOf(ControllerType);
    input->lookMultiplier = glm::vec2(CurrentPitch, CurrentYaw);
    // A scheme changed during play brings its own on-screen controls: the joystick only for
    // touch, the look area for everything but the keyboard.
    if (_touchShownFor && *_touchShownFor == ControllerType) return;
    const bool first = !_touchShownFor;
    _touchShownFor = ControllerType;
    // The first pass only remembers the scheme. HasInstance is asked before Instance, which would
    // create a manager in a scene without one.
    if (first || !GameManager::HasInstance()) return;
    // Joystick, then look area: Mobile gives true and true, BlueStack false and true, Keyboard
    // false and false.
    if (engine::TouchManager* touch = GameManager::Instance().Touch.Get())
        touch->SetControlsUsed(IsMobile(), !IsKeyboard());
}

// Falls back from Character to the rigid body to the controller's own object, so the result is
// never null.
engine::Transform* P_Controller::CharacterTransform() const {
    if (Character) return &Character->transform();
    if (Rigid) return &Rigid->transform();
    return &transform();
}

glm::vec3 P_Controller::CharacterPosition() const {
    return CharacterTransform()->position();
}

void P_Controller::SetPosition(engine::Transform& t) {
    engine::Log::Debug("SET POSITION");
    // Copied out before the move because t may be the very transform being placed: Death can make
    // the character's own transform the checkpoint.
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    engine::Transform* body = Rigid ? &Rigid->transform() : CharacterTransform();
    body->SetPositionAndRotation(position, rotation);
    if (Rigid) Rigid->SetVelocity(glm::vec3(0.f));
    // Teleport applies only when the character itself was the object moved; if Rigid sits on
    // another object, the movement component is left alone.
    if (Character && Character->movement() && &Character->transform() == body) {
        // at rest where it was put, standing on whatever is there
        Character->movement()->Teleport(position);
    }
    CurrentCheckPoint.Reset(&t);
}

void P_Controller::SetCheckPoint(engine::Transform& p) {
    CurrentCheckPoint.Reset(&p);
}

void P_Controller::SetBeginRotation(float beginYaw) {
    if (CharacterCamera) CharacterCamera->yaw = beginYaw;
}

void P_Controller::SetRotation(const engine::Transform& t) {
    if (Character) Character->SetRotation(t.rotation());
}

void P_Controller::SetRotation(float angle) {
    if (Character) Character->SetRotation(engine::Transform::Euler(glm::vec3(0.f, angle, 0.f)));
}

void P_Controller::StopMovement(bool status) {
    if (CharacterRoot) CharacterRoot->isStop = status;
}

void P_Controller::ChangeSpeed(float speed) {
    if (Character) Character->maxWalkSpeed = speed;
}

void P_Controller::CardBoardSpeed() {
    ChangeSpeed(CardboardSpeed);
}

void P_Controller::ResetToCurrentSpeed() {
    ChangeSpeed(CurrentSpeed);
}

void P_Controller::BoosterSpeed() {
    // The stored speeds are scaled, so later form changes and rebirths stay boosted. Boosts stack:
    // a speed of 4 becomes 6, then 9.
    CurrentSpeed *= BoosterSpeedFactor;
    CardboardSpeed *= BoosterSpeedFactor;
    // the dead stand still until the rebirth, which walks at the boosted speed
    if (!IsDeath) ChangeSpeed(CurrentSpeed);
}

void P_Controller::BeforeDeath() {
    // a death that would be refused must not leave the player stopped without controls
    if (IsImmortal || IsDeath || _isRebornTime || _isDeathPending) return;
    // Keeps a second call during the 1.8 s wait from starting the countdown again; DeathLater
    // clears it just before calling Death, which makes its own checks.
    _isDeathPending = true;
    if (GameManager::HasInstance()) GameManager::Instance().VisibleControl(false);
    StopMovement(true);
    StartRoutine("DeathLater", DeathLater());
}

engine::Routine P_Controller::DeathLater() {
    co_await engine::WaitForSeconds(BeforeDeathDelay);
    _isDeathPending = false;
    Death();
}

void P_Controller::Death() {
    // A hit on a dead player, or one during the rebirth time, ends here, so listeners hear of a
    // death once.
    if (IsImmortal || IsDeath || _isRebornTime) return;
    Pellan::SoundUtils::Death();
    Pellan::SoundUtils::BabyCry();
    IsDeath = true;
    // By default the checkpoint becomes the character's own transform, so the rebirth happens
    // where the character is by then; with IsNoCheckPointWhenDie the checkpoint set earlier stays.
    if (!IsNoCheckPointWhenDie) CurrentCheckPoint.Reset(CharacterTransform());
    if (CharacterBody) CharacterBody->ChangeBody(GameEnum::BodyType::Body);
    // Must follow ChangeBody, which calls ResetToCurrentSpeed and would give the dead character
    // its walking speed back.
    ChangeSpeed(0.f);
    if (CharacterAnimation) CharacterAnimation->PlayTrigger(GameEnum::AnimationType::Die);
    if (Character) Character->SetVelocity(glm::vec3(0.f));
    // a missing effect must not keep the death from being told (the lose popup hangs on it)
    Pellan::PoolUtils::SpawnOrLog("P_Controller", PoolConstants::ExplosionFinish,
                                  CharacterPosition() + glm::vec3(0.f, kDeathEffectHeight, 0.f),
                                  engine::Transform::Euler(glm::vec3(90.f, 0.f, 0.f)), kDeathEffectSeconds);
    P_Callback::Instance().PlayerDeathCallback.Invoke();
}

void P_Controller::Reborn() {
    _isRebornTime = true;
    IsDeath = false;
    // Without a checkpoint the character rises where it is.
    if (CurrentCheckPoint) SetPosition(*CurrentCheckPoint);
    // Undoes the zero speed set by Death, and brings in a boost gained while dead, which
    // BoosterSpeed stored without applying.
    ChangeSpeed(CurrentSpeed);
    if (ShieldReborn) ShieldReborn->SetActive(true);
    // An older timer still running would end the new protection early, so the full TimeReborn
    // starts over.
    StopRoutine("ShieldTimer");
    StartRoutine("ShieldTimer", ShieldTimer());
    if (CharacterAnimation) CharacterAnimation->PlayAnimation(GameEnum::AnimationType::Grounded);
    if (EffectReborn) {
        EffectReborn->gameObject().SetActive(true);
        EffectReborn->Play(true);
    }
    // P_Callback answers by showing the controls and clearing the stop flag set on the way into
    // death.
    P_Callback::Instance().PlayerRebornCallback.Invoke();
}

engine::Routine P_Controller::ShieldTimer() {
    co_await engine::WaitForSeconds(TimeReborn);
    // Deaths count again from here even when no shield object is set: Death checks this flag, not
    // the object.
    _isRebornTime = false;
    if (ShieldReborn) ShieldReborn->SetActive(false);
    if (EffectReborn) EffectReborn->gameObject().SetActive(false);
}

void P_Controller::ConfigBox() {
    if (Box) Box->Config();
}

void P_Controller::CheckNavigate() {
    if (CharacterNavigateItem) CharacterNavigateItem->Check();
}
