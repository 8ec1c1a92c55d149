/*
 * Builds a complete player scene in its constructor, without running a frame, so that a test can
 * still adjust it before the first one. Tests drive it through Walk, Frames and RunSeconds, which
 * step the engine by way of the fake input. They read the outcome from the refs, from the counters
 * fed by the callback hub, and from SoundsAsked and DeathEffects, which search the log and the
 * engine's objects. The order of the Make calls matters, because the manager and the sound switch
 * both touch the settings store.
 */
#pragma once

// The player built in code as a scene holds it: a walking character on a floor with its input
// handling, looks (body, cardboard, folded box), shield, rebirth effect and animator; a follow
// camera; the callback hub; a game manager in test mode whose controls the player hides; the
// effect pool and a sound manager that names every sound asked for.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/character/CharacterInput.h"
#include "engine/character/CharacterMovement.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/FakeInput.h"
#include "engine/input/TouchManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/Tags.h"
#include "game/play/GameManager.h"
#include "game/play/P_Animation.h"
#include "game/play/P_Body.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Controller.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace playertest {

inline constexpr float kFrame = 1.f / 60.f;
// Given to both the controller's CurrentSpeed and the character's maxWalkSpeed, so the two agree
// at the start. The cardboard speed is half of it, which keeps the two apart in a check.
inline constexpr float kSpeed = 4.f;
inline constexpr float kCardboardSpeed = 2.f;
// Three seconds are 180 frames of kFrame.
inline constexpr float kTimeReborn = 3.f;

// Base for tests of the player; googletest builds a new one for each test, so the scene, the save
// and the counters start over. PrankFixture extends it and relies on this constructor having run
// first.
class PlayerFixture : public ::testing::Test {
protected:
    // Must stay the first member: it is built before the others, which need it, and destroyed
    // after the refs that point into it.
    zorv::test::HeadlessEngine engine;
    engine::LogCapture log;
    engine::FakeInput input;

    engine::Ref<P_Controller> controller;
    engine::Ref<engine::ThirdPersonCharacter> character;
    engine::Ref<engine::CharacterInput> inputHandler;
    engine::Ref<engine::ThirdPersonCamera> camera;
    engine::Ref<P_Body> body;
    engine::Ref<engine::GameObject> bodyLook, cardboard, cardboardInBody, shield, changeEffect;
    engine::Ref<engine::ParticleSystem> rebornEffect;
    engine::Ref<engine::Animator> animator;
    engine::Ref<P_Callback> callbacks;
    engine::Ref<GameManager> manager;
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::TouchManager> touch;
    engine::Ref<engine::Transform> startPoint, checkPoint;

    // Raised by the hub callbacks added at the end of the constructor, so a test can tell a single
    // call from a repeated one.
    int deaths = 0, rebirths = 0, losePopups = 0;

    PlayerFixture() {
        engine.SetRethrowExceptions(true);
        zorv::test::FreshSave(7);
        MakeEffectPool();
        MakeManager();  // test mode wipes the store: the sound switch comes after it
        MakeSoundManager();
        MakePlayer();
        auto& s = engine::GameObject::Create("StartPoint");
        s.transform().SetPosition({0.f, 0.f, -5.f});
        // Turned by 90 degrees, unlike the player as built, so taking over the start point's
        // rotation can be told from taking only its position.
        s.transform().SetRotation(engine::Transform::Euler({0.f, 90.f, 0.f}));
        startPoint = s.transform();
        auto& c = engine::GameObject::Create("CheckPoint");
        c.transform().SetPosition({6.f, 0.f, 6.f});
        checkPoint = c.transform();
        auto& hub = engine::GameObject::Create("Callbacks").AddComponent<P_Callback>();
        callbacks = hub;
        hub.PlayerDeathCallback.Add([this] { ++deaths; });
        hub.PlayerRebornCallback.Add([this] { ++rebirths; });
        hub.LosePopupCallback.Add([this] { ++losePopups; });
    }

    void MakeEffectPool() {
        // Lives until the function returns, so the pool has its name and its template before the
        // batch closes.
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(Pellan::PoolUtils::POOL_KEY);
        auto& pool = go.AddComponent<engine::Pool>();
        pool.poolName = Pellan::PoolUtils::POOL_KEY;
        auto& t = engine::GameObject::Create(PoolConstants::ExplosionFinish);
        // The inactive template is passed over by DeathEffects, which counts active objects only.
        t.SetActive(false);
        t.transform().SetParent(&go.transform(), false);
        pool.templates.push_back({engine::Ref<engine::GameObject>(t), 0});
    }

    // Sounds are switched off, so the manager writes the name of each one asked for.
    void MakeSoundManager() {
        auto& sounds = engine::GameObject::Create("SoundManager").AddComponent<Pellan::SoundManager>();
        sounds.debugLevel = true;
        engine::Prefs::SetInt(Pellan::SoundManager::SOUND_KEY, 0);
    }
    // Names come in the order asked, repeats included; the list is empty when nothing was asked.
    std::vector<std::string> SoundsAsked() const {
        static const std::string prefix = "[SoundManager.class] - Is Sound Off : ";
        std::vector<std::string> out;
        for (const std::string& line : log.Infos())
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        return out;
    }

    // In test mode, so that no level is loaded; its controls are one object in the show list
    // and the touch switch of another.
    void MakeManager() {
        auto& go = engine::GameObject::Create("GameManager");
        // Kept inactive until IsTest, the show list and the touch switch are filled in, so the
        // manager does not wake without them.
        go.SetActive(false);
        auto& gm = go.AddComponent<GameManager>();
        gm.IsTest = true;
        auto& shown = engine::GameObject::Create("Controls");
        gm.ShowList.emplace_back(shown);
        auto& stick = engine::GameObject::Create("Joystick");
        auto& t = engine::GameObject::Create("Touch").AddComponent<engine::TouchManager>();
        t.controls.emplace_back(stick);
        gm.Touch = t;
        go.SetActive(true);
        manager = gm;
        controls = shown;
        touch = t;
    }

    // The active state is set before the child is returned, so components the caller adds to an
    // inactive child find it already inactive.
    engine::GameObject& Child(engine::GameObject& parent, const char* name, bool active = true) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        go.SetActive(active);
        return go;
    }

    void MakePlayer() {
        auto& floor = engine::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the player's feet
        // are.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<engine::BoxCollider>().size = {60.f, 1.f, 60.f};

        auto& go = engine::GameObject::Create("Player");
        go.SetTag(Tags::Player);
        auto& rigid = go.AddComponent<engine::Rigidbody>();
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2.f;
        // Half the height of 2, so the capsule runs from y = 0 to y = 2 and the object's origin is
        // at the feet.
        capsule.center = {0.f, 1.f, 0.f};
        auto& movement = go.AddComponent<engine::CharacterMovement>();
        auto& c = go.AddComponent<engine::ThirdPersonCharacter>();
        auto& in = go.AddComponent<engine::CharacterInput>();
        auto& b = go.AddComponent<P_Body>();
        bodyLook = Child(go, "Body");
        cardboard = Child(go, "CardBoard", false);
        cardboardInBody = Child(go, "CardBoardInBody");
        b.Body = bodyLook;
        b.CardBoard = cardboard;
        b.CardBoardInBody = cardboardInBody;
        auto& effect = Child(go, "ChangeEffect", false);
        effect.AddComponent<engine::ParticleSystem>();
        changeEffect = effect;
        b.EffectCardboardList.emplace_back(*effect.GetComponent<engine::ParticleSystem>());
        shield = Child(go, "Shield", false);
        auto& reborn = Child(go, "RebornEffect", false);
        rebornEffect = reborn.AddComponent<engine::ParticleSystem>();

        auto& model = Child(go, "Model");
        auto& anim = model.AddComponent<engine::Animator>();
        // PrankFixture appends its throw state to this list and then enables the animator anew;
        // the names here must match those its transitions use, such as "Grounded".
        anim.states = {{"Idle"}, {"Grounded"}, {"Die", 1.f, false}};
        anim.parameters = {{"Die", engine::AnimatorParameterType::Trigger}};
        auto& animation = go.AddComponent<P_Animation>();
        animation.Animator = anim;
        animator = anim;

        auto& cam = engine::GameObject::Create("Camera").AddComponent<engine::ThirdPersonCamera>();
        // Camera and character refer to each other: the camera follows the player and reads its
        // input, while the character holds the camera's transform. Both must exist before they are
        // joined.
        cam.target = go.transform();
        cam.input = in;
        c.cameraTransform = cam.transform();

        // Added last, since it takes references to nearly everything made above. CharacterRoot and
        // Character are the same component here.
        auto& pc = go.AddComponent<P_Controller>();
        pc.ControllerType = GameEnum::ControllerType::Keyboard;
        pc.PitchSensitive = 1.f;
        pc.YawSensitive = 1.f;
        pc.CameraPlayer = cam.transform();
        pc.CharacterRoot = c;
        pc.Character = c;
        pc.CharacterMovement = movement;
        pc.CharacterCamera = cam;
        pc.CharacterBody = b;
        pc.CharacterAnimation = animation;
        pc.CurrentSpeed = kSpeed;
        pc.CardboardSpeed = kCardboardSpeed;
        pc.TimeReborn = kTimeReborn;
        pc.ShieldReborn = shield;
        pc.EffectReborn = rebornEffect;
        pc.Rigid = rigid;
        c.maxWalkSpeed = kSpeed;

        controller = pc;
        character = c;
        inputHandler = in;
        camera = cam;
        body = b;
    }

    // Goes through the fake input rather than straight to the engine, because Walk's held key
    // lives there.
    void Frames(int n) { input.RunFrames(engine, n, kFrame); }
    // Adding 0.5 rounds to the nearest frame, so a quotient of 5.9999 still gives 6 frames. Less
    // than half a frame runs none.
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    glm::vec3 Position() const { return character->position(); }
    // True only with both switches on; a false result says that at least one is off, not that both
    // are.
    bool ControlsShown() const { return controls->activeSelf() && touch->IsEnableTouch(); }
    // Walks forward (W) for `seconds`.
    void Walk(float seconds) {
        input.Hold(engine::KeyCode::W);
        RunSeconds(seconds);
        input.Release(engine::KeyCode::W);
        // One more frame with the key up, so the release is taken in before the test goes on:
        // Walk(1) runs 61 frames in all.
        Frames(1);
    }
    // The spawned copies of the death effect that are out of the pool.
    std::vector<engine::GameObject*> DeathEffects() const {
        // Plain pointers to objects the engine owns, meant for checking at once and not for
        // keeping across frames.
        std::vector<engine::GameObject*> out;
        for (const auto& go : engine.Objects()) {
            // Matches by the start of the name, so a copy with something added after the effect's
            // name is still found.
            if (go->activeInHierarchy() && go->name().rfind(PoolConstants::ExplosionFinish, 0) == 0)
                out.push_back(go.get());
        }
        return out;
    }
};

}  // namespace playertest
