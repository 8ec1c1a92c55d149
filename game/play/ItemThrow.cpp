/*
 * Follows a thrown item from launch to a single outcome. Launch hands the body to physics, Update
 * times the flight and declares a miss, and both contact callbacks feed Touch, which declares a
 * hit. Whichever of _isAction and _isMissed is set first shuts out the other. A hit then runs
 * WinRoutine, which paces the reactions and the end screen through LevelPrank.
 */
#include "game/play/ItemThrow.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolError.h"
#include "engine/pool/PoolManager.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/Tags.h"
#include "game/play/LevelPrank.h"
#include "game/play/P_Animation.h"
#include "game/play/P_Controller.h"

REGISTER_COMPONENT(ItemThrow, EffectFx, Rigid);

void ItemThrow::Launch() {
    _isLaunched = true;
    if (!Rigid) return;
    Rigid->isKinematic = false;
    Rigid->useGravity = true;
}

void ItemThrow::Update() {
    if (!_isLaunched || _isAction || _isMissed) return;
    const float dt = engine::Time::deltaTime();
    _flying += dt;
    const bool slow = Rigid && glm::length(Rigid->velocity()) < RestSpeed;
    // The slow time must be unbroken: after 0.4 s of it, one frame at RestSpeed or faster starts
    // the count again from zero. Without a Rigid the throw cannot count as resting, so height or
    // flight time has to end it.
    _resting = slow ? _resting + dt : 0.f;
    if (_resting >= RestSeconds || transform().position().y < FallHeight || _flying >= FlightSeconds) {
        // Set before the callback, whose listener in LevelPrank destroys this object; nothing here
        // runs after it.
        _isMissed = true;
        MissCallback.Invoke();
    }
}

void ItemThrow::OnTriggerEnter(engine::Collider& other) {
    Touch(other);
}

void ItemThrow::OnCollisionEnter(engine::Collision& collision) {
    Touch(collision.collider());
}

void ItemThrow::Touch(engine::Collider& other) {
    if (_isAction || _isMissed || !other.CompareTag(Tags::TargetThrow)) return;
    // A target may report both a trigger and a collision; the flag, set first, lets one of them
    // through.
    _isAction = true;
    Pellan::SoundUtils::GlassBreak();
    SpawnEffect(other.transform().position());
    if (LevelPrank::HasInstance()) LevelPrank::Instance().TargetHit();
    StartRoutine("WinRoutine", WinRoutine());
}

void ItemThrow::SpawnEffect(const glm::vec3& at) {
    if (!EffectFx) return;
    // The level brings its own effect: the game scene's pool takes it the first time.
    engine::Pool* pool = engine::PoolManager::Find(Pellan::PoolUtils::POOL_KEY);
    if (!pool) {
        engine::Log::Error("ItemThrow: no effect pool for the hit");
        return;
    }
    // the win goes on without its effect
    const auto spawn = [&] {
        engine::Transform& fx = pool->Spawn(*EffectFx, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        pool->Despawn(fx, EffectSeconds);
    };
    // A PoolError on the first try leads to one registration of the template and one more try.
    try {
        spawn();
    } catch (const engine::PoolError&) {
        try {
            pool->AddTemplate(EffectFx->gameObject());
            spawn();
        } catch (const engine::PoolError& e) {
            engine::Log::Error(std::string("ItemThrow: ") + e.what());
        }
    }
}

engine::Routine ItemThrow::WinRoutine() {
    // The cry starts 0.3 s after the hit and the end comes 3 s later. The singletons are looked up
    // again after each wait, as they may be gone by then.
    co_await engine::WaitForSeconds(SmileDelay);
    Pellan::SoundUtils::BabySmile();
    if (P_Controller::HasInstance()) {
        if (P_Animation* animation = P_Controller::Instance().CharacterAnimation.Get()) {
            animation->PlayTrigger(GameEnum::AnimationType::Smile);
            animation->SetRotation(glm::vec3(0.f, 180.f, 0.f));
        }
    }
    if (LevelPrank::HasInstance()) LevelPrank::Instance().FamilyCry();
    co_await engine::WaitForSeconds(CryToEndSeconds);
    if (LevelPrank::HasInstance()) LevelPrank::Instance().ShowEnd();
}
