#pragma once

// Small levels built in code: a player with a carrier and a guide arrow, a delivery target,
// a mission with item templates and spawn points, bots and monsters, and the effect pool.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pool.h"
#include "engine/store/SettingsStore.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/PoolUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/Tags.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotCatch.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"
#include "game/play/P_Navigate.h"
#include "game/save/LevelModels.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace playtest {

inline const glm::quat kNoRotation{1.f, 0.f, 0.f, 0.f};
inline constexpr float kFrame = 1.f / 60.f;

// Map 0 opens with MaxItem 5, TotalItemNear 2, TotalItemBotFind 3 (a Loop level); map 8 is the
// Valentine map (Action levels, MaxItem 0).
inline constexpr int kLoopMap = 0;
inline constexpr int kValentineMap = 8;

struct LevelOptions {
    int templates = 8;
    int points = 8;
    // indices into the spawn points that carry the "PointTutorial" tag
    std::vector<int> tutorialPoints = {};
    // items get a body, a solid box and a pick-up trigger
    bool physics = false;
};

class PlayFixture : public ::testing::Test {
protected:
    zorv::test::ContentRoot contentRoot;
    zorv::test::HeadlessEngine engine;
    engine::LogCapture log;
    engine::Ref<P_Controller> player;
    engine::Ref<P_Catch> carrier;
    engine::Ref<P_Navigate> navigate;
    engine::Ref<MissionTarget> target;
    engine::Ref<Mission> mission;
    engine::Ref<engine::GameObject> cameraWin;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::Ref<ItemBase>> templates;

    PlayFixture() {
        engine.SetRethrowExceptions(true);
        zorv::test::FreshSave(20240611);
        ZorvGame::ZorvExecute::IsInit = false;
        GameContext::MapId = kLoopMap;
        MakeEffectPool();
    }

    // "Pools" with the effects of pick-up, bot death and the Valentine table.
    void MakeEffectPool() {
        engine::LifecycleBatch batch;
        auto& go = engine::GameObject::Create(Pellan::PoolUtils::POOL_KEY);
        auto& pool = go.AddComponent<engine::Pool>();
        pool.poolName = Pellan::PoolUtils::POOL_KEY;
        for (const char* name : {PoolConstants::ClaimItem, PoolConstants::Catch, PoolConstants::GlassBreak}) {
            auto& t = engine::GameObject::Create(name);
            t.SetActive(false);
            t.transform().SetParent(&go.transform(), false);
            pool.templates.push_back({engine::Ref<engine::GameObject>(t), 0});
        }
    }

    // A sound manager with sounds switched off: it names every sound asked for in the log,
    // which SoundsAsked reads back.
    void MakeSoundManager() {
        auto& manager = engine::GameObject::Create("SoundManager").AddComponent<Pellan::SoundManager>();
        manager.debugLevel = true;
        engine::Prefs::SetInt(Pellan::SoundManager::SOUND_KEY, 0);
    }
    std::vector<std::string> SoundsAsked() const {
        static const std::string prefix = "[SoundManager.class] - Is Sound Off : ";
        std::vector<std::string> out;
        for (const std::string& line : log.Infos()) {
            if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
        }
        return out;
    }

    engine::Pool& EffectPool() {
        return *engine::GameObject::Find(Pellan::PoolUtils::POOL_KEY)->GetComponent<engine::Pool>();
    }

    // The player (tagged "Player") with `carryPoints` carry points, a guide arrow and a magnet target.
    P_Controller& MakePlayer(int carryPoints = 3, bool physics = false) {
        auto& go = engine::GameObject::Create("Player");
        go.SetTag(Tags::Player);
        auto& pc = go.AddComponent<P_Controller>();
        auto& c = go.AddComponent<P_Catch>();
        for (int i = 0; i < carryPoints; ++i) {
            auto& point = engine::GameObject::Create("CarryPoint_" + std::to_string(i));
            point.transform().SetParent(&go.transform(), false);
            point.transform().SetLocalPosition({0.f, 1.f + 0.5f * static_cast<float>(i), -0.5f});
            c.PointList.emplace_back(point.transform());
        }
        auto& targetPoint = engine::GameObject::Create("TargetPoint");
        targetPoint.transform().SetParent(&go.transform(), false);
        targetPoint.transform().SetLocalPosition({0.f, 1.f, 0.f});
        auto& arrow = engine::GameObject::Create("Navigate");
        auto& nav = arrow.AddComponent<P_Navigate>();
        pc.CharacterCatchItem = c;
        pc.CharacterNavigateItem = nav;
        pc.TargetPoint = targetPoint.transform();
        if (physics) {
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            go.AddComponent<engine::CapsuleCollider>();
            pc.Rigid = body;
        }
        player = pc;
        carrier = c;
        navigate = nav;
        return pc;
    }

    // A bot (tagged "AI") with `carryPoints` carry points; with `physics` a body and a solid box.
    BotAI& MakeBot(int carryPoints = 3, const glm::vec3& at = {0.f, 0.f, -20.f}, bool physics = false) {
        auto& go = engine::GameObject::Create("Bot");
        go.SetTag(Tags::AI);
        go.transform().SetPosition(at);
        auto& ai = go.AddComponent<BotAI>();
        auto& c = go.AddComponent<BotCatch>();
        for (int i = 0; i < carryPoints; ++i) {
            auto& point = engine::GameObject::Create("BotPoint_" + std::to_string(i));
            point.transform().SetParent(&go.transform(), false);
            point.transform().SetLocalPosition({0.f, 1.f + 0.5f * static_cast<float>(i), -0.5f});
            c.PointList.emplace_back(point.transform());
        }
        ai.BotCatch = c;
        if (physics) {
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            go.AddComponent<engine::BoxCollider>();
        }
        return ai;
    }

    // What a carrier's trigger hears when it reaches the delivery target.
    engine::Collider& TargetCollider() {
        if (auto* c = target->gameObject().GetComponent<engine::Collider>()) return *c;
        auto& box = target->gameObject().AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        return box;
    }

    // The delivery target (tagged "TargetMission") with `slots` slots.
    MissionTarget& MakeTarget(int slots = 10, const glm::vec3& at = {0.f, 0.f, 40.f}, bool physics = false) {
        auto& go = engine::GameObject::Create("Target");
        go.SetTag(Tags::TargetMission);
        go.transform().SetPosition(at);
        auto& t = go.AddComponent<MissionTarget>();
        for (int i = 0; i < slots; ++i) {
            auto& slot = engine::GameObject::Create("Slot_" + std::to_string(i));
            slot.transform().SetParent(&go.transform(), false);
            slot.transform().SetLocalPosition({0.2f * static_cast<float>(i), 1.f, 0.f});
            t.BlockPointList.emplace_back(slot.transform());
        }
        if (physics) {
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = glm::vec3(2.f);
        }
        target = t;
        return t;
    }

    // The mission with its templates (waiting in an inactive holder), spawn points 10 apart on
    // the x axis, a start point and the celebration camera.
    Mission& MakeMission(const LevelOptions& options = {}) {
        auto& holder = engine::GameObject::Create("Templates");
        holder.SetActive(false);
        templates.clear();
        for (int i = 0; i < options.templates; ++i) {
            auto& item = engine::GameObject::Create("Item_" + std::to_string(i));
            item.transform().SetParent(&holder.transform(), false);
            item.transform().SetPosition({-100.f, 0.f, static_cast<float>(i)});
            auto& base = item.AddComponent<ItemBase>();
            if (options.physics) {
                auto& body = item.AddComponent<engine::Rigidbody>();
                body.useGravity = false;
                item.AddComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
                auto& pickUp = item.AddComponent<engine::SphereCollider>();
                pickUp.isTrigger = true;
                pickUp.radius = 1.f;
            }
            templates.emplace_back(base);
        }
        points.clear();
        for (int i = 0; i < options.points; ++i) {
            auto& p = engine::GameObject::Create("Point_" + std::to_string(i));
            p.transform().SetPosition({10.f * static_cast<float>(i + 1), 0.f, 0.f});
            points.emplace_back(p.transform());
        }
        for (int index : options.tutorialPoints)
            points[static_cast<std::size_t>(index)]->gameObject().SetTag(Tags::PointTutorial);

        auto& go = engine::GameObject::Create("Mission");
        auto& m = go.AddComponent<Mission>();
        m.TimeMission = 90;
        for (auto& t : templates) m.ItemList.push_back(t);
        m.PointSpawnList = points;
        auto& start = engine::GameObject::Create("StartPoint");
        start.transform().SetPosition({0.f, 0.f, -5.f});
        m.StartPointPosition = start.transform();
        auto& camera = engine::GameObject::Create("CameraWin");
        camera.SetActive(false);
        m.CameraWin = camera;
        cameraWin = camera;
        mission = m;
        return m;
    }

    // Player, target and mission of a Loop level, started by one frame.
    Mission& StartLevel(const LevelOptions& options = {}) {
        if (!player) MakePlayer();
        if (!target) MakeTarget();
        Mission& m = MakeMission(options);
        engine.Tick(kFrame);
        return m;
    }

    const LevelConfig& Row() const { return mission->GetLevelConfig(); }

    ItemBase& Spawned(std::size_t i) { return *mission->SpawnedItems().at(i); }

    // Seconds of game time, in frames of kFrame.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

}  // namespace playtest
