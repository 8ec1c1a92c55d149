#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/SingletonGame.h"

namespace engine {
class CharacterInput;
class CharacterMovement;
class ParticleSystem;
class Rigidbody;
class ThirdPersonCamera;
class ThirdPersonCharacter;
}  // namespace engine

class Boxes;
class P_Animation;
class P_Body;
class P_Catch;
class P_Magnet;
class P_Navigate;
class P_Skin;
class P_Speed;
class P_ThrowHand;
class UI_ChatBubble;
class UI_Name;

// The player: chooses the control scheme, owns the walking speeds (normal, cardboard,
// boosted), places the character at the start and at checkpoints, and runs death and rebirth.
class P_Controller : public Pellan::SingletonGame<P_Controller> {
public:
    GameEnum::ControllerType ControllerType = GameEnum::ControllerType::Mobile;
    // Initial CurrentPitch / CurrentYaw.
    float PitchSensitive = 1.f;
    float YawSensitive = 1.f;
    // The player camera (chat bubbles and name labels face it).
    engine::Ref<engine::Transform> CameraPlayer;
    // Carries the stop flag isStop.
    engine::Ref<engine::ThirdPersonCharacter> CharacterRoot;
    // Position, rotation, maximum walking speed, velocity, landed and jumped events.
    engine::Ref<engine::ThirdPersonCharacter> Character;
    // Current velocity (foot steps).
    engine::Ref<engine::CharacterMovement> CharacterMovement;
    engine::Ref<engine::ThirdPersonCamera> CharacterCamera;
    engine::Ref<P_Body> CharacterBody;
    engine::Ref<P_Catch> CharacterCatchItem;
    engine::Ref<P_Magnet> CharacterBoosterMagnet;
    engine::Ref<P_Speed> CharacterBoosterSpeed;
    engine::Ref<P_Navigate> CharacterNavigateItem;
    engine::Ref<P_Animation> CharacterAnimation;
    // Not read here; kept for the prank levels, the skin chooser, the name label and the chat
    // bubble, which reach them through the controller.
    engine::Ref<P_ThrowHand> ThrowHand;
    engine::Ref<P_Skin> Skin;
    // Normal / cardboard maximum walking speed; the speed booster multiplies both.
    float CurrentSpeed = 0.f;
    float CardboardSpeed = 0.f;
    // Seconds of the rebirth shield.
    float TimeReborn = 0.f;
    engine::Ref<engine::GameObject> ShieldReborn;
    engine::Ref<engine::ParticleSystem> EffectReborn;
    engine::Ref<UI_Name> Name;
    engine::Ref<UI_ChatBubble> ChatBubble;
    // Where attracted items fly to.
    engine::Ref<engine::Transform> TargetPoint;
    // Used to place the character.
    engine::Ref<engine::Rigidbody> Rigid;
    // Cannot die (a scene value).
    bool IsImmortal = false;
    engine::Ref<Boxes> Box;
    // A death does not move the checkpoint (Action levels).
    bool IsNoCheckPointWhenDie = false;
    // From death until rebirth.
    bool IsDeath = false;
    // Multipliers of the touch look area's x and y.
    float CurrentPitch = 0.f;
    float CurrentYaw = 0.f;
    // Where a rebirth places the character.
    engine::Ref<engine::Transform> CurrentCheckPoint;

    bool IsMobile() const { return ControllerType == GameEnum::ControllerType::Mobile; }
    bool IsKeyboard() const { return ControllerType == GameEnum::ControllerType::Keyboard; }
    bool IsBlueStack() const { return ControllerType == GameEnum::ControllerType::BlueStack; }
    // The rebirth shield is up.
    bool IsShield() const;
    bool IsRebornTime() const { return _isRebornTime; }

    void Start() override;
    void Update() override;

    // Writes "SET POSITION" as a debug line, puts the character at t's position and rotation and makes t
    // the checkpoint.
    void SetPosition(engine::Transform& t);
    void SetCheckPoint(engine::Transform& p);
    // The camera's yaw, degrees.
    void SetBeginRotation(float beginYaw);
    void SetRotation(const engine::Transform& t);
    // Degrees about the vertical axis.
    void SetRotation(float angle);
    void StopMovement(bool status);
    // Maximum walking speed.
    void ChangeSpeed(float speed);
    void CardBoardSpeed();
    void ResetToCurrentSpeed();
    // Both speeds times 1.5, then walking at the new normal speed.
    void BoosterSpeed();
    // Controls away, stopped, death 1.8 s later; nothing when that death would be refused.
    void BeforeDeath();
    void Death();
    void Reborn();
    void ConfigBox();
    void CheckNavigate();

    // The character's transform (the controller's own when no character is set).
    engine::Transform* CharacterTransform() const;
    glm::vec3 CharacterPosition() const;

    static constexpr float BoosterSpeedFactor = 1.5f;
    static constexpr float BeforeDeathDelay = 1.8f;

private:
    engine::Routine DeathLater();
    engine::Routine ShieldTimer();
    void ApplyScheme();
    engine::CharacterInput* InputHandler() const;

    // the scheme the touch controls were last shown for (none yet: the scene's own choice holds)
    std::optional<GameEnum::ControllerType> _touchShownFor;
    bool _isRebornTime = false;
    // a delayed death is on its way
    bool _isDeathPending = false;
};
