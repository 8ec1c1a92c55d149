/*
 * Builds a small level in code and supplies the makers, clock helpers and distance measure that
 * the opponents' tests share. SetUp lays the floor, pools, HUD, manager, points, player and
 * delivery target, but no mission; a test that needs one calls StartLevel, which creates it and
 * ticks one frame. Since that frame places the player on the start point, such a test moves the
 * player afterwards. The makers hand out plain pointers and references that the fixture does not
 * delete. Game time advances when a test ticks the engine, in steps of a sixtieth of a second.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pool.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/PoolConstants.h"
#include "game/foundation/Tags.h"
#include "game/hud/UI_Name.h"
#include "game/hud/UI_PlayerCount.h"
#include "game/hud/UI_WasFound.h"
#include "game/opponents/BotAI.h"
#include "game/opponents/BotBody.h"
#include "game/opponents/BotCatch.h"
#include "game/opponents/Monster_First.h"
#include "game/opponents/Monster_Second.h"
#include "game/opponents/Monster_Six.h"
#include "game/opponents/Monster_Third.h"
#include "game/play/GameManager.h"
#include "game/play/ItemBase.h"
#include "game/play/Mission.h"
#include "game/play/MissionTarget.h"
#include "game/play/P_Body.h"
#include "game/play/P_Callback.h"
#include "game/play/P_Catch.h"
#include "game/play/P_Controller.h"
#include "game/save/ZorvExecute.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/HeadlessEngine.h"

namespace zorv::test {

// Layer numbers are bit positions: 8 and 9 give 256 and 512, so the mask below is 768. It is built
// from these two names and follows when a number changes.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kBotLayer = 9;
// What the monsters' spheres look at.
inline constexpr int kPreyMask = (1 << kPlayerLayer) | (1 << kBotLayer);

// A level of the game scene built in code: a 40 × 40 navmesh floor with solid ground under it,
// the effect pool, the found notice and player count of the HUD, the player at the start
// point, the delivery target, and the points of the mission. Tests add bots, monsters and items
// and then call StartLevel, whose first frame runs the mission's set-up.
class OpponentsFixture : public ::testing::Test {
protected:
    // What MakeBot built, as borrowed pointers to the bot's own objects and components. A default
    // one is all null, and agent stays null when the bot is made without one.
    struct Bot {
        engine::GameObject* go = nullptr;
        BotAI* ai = nullptr;
        BotBody* body = nullptr;
        BotCatch* carrier = nullptr;
        engine::NavMeshAgent* agent = nullptr;
        engine::GameObject* bodyPart = nullptr;
        engine::GameObject* cardboard = nullptr;
        engine::GameObject* cardboardInBody = nullptr;
        engine::ParticleSystem* effect = nullptr;
        engine::Text* label = nullptr;
    };

    // Given both to the agent and to the AI's SpeedBody, so the two agree from the start.
    static constexpr float kBotSpeed = 5.f;
    static constexpr float kBotCardboardSpeed = 2.f;
    static constexpr std::uint64_t kSeed = 20260101;

    // On the headless host's systems; the level's navmesh is its navigation's.
    HeadlessEngine engine;

    engine::Transform* centerPoint = nullptr;
    engine::Transform* waitRoom = nullptr;
    engine::Transform* startPoint = nullptr;
    std::vector<engine::Transform*> spawnPoints;

    P_Controller* player = nullptr;
    P_Body* playerBody = nullptr;
    P_Catch* playerCarrier = nullptr;
    engine::GameObject* playerShield = nullptr;

    MissionTarget* target = nullptr;
    // Null until StartLevel has run; SetUp fills the other pointers of the level.
    Mission* mission = nullptr;
    engine::Pool* pool = nullptr;
    UI_WasFound* wasFound = nullptr;
    engine::Text* wasFoundText = nullptr;
    UI_PlayerCount* playerCount = nullptr;

    void SetUp() override {
        FreshSave(kSeed);
        // Static values such as IsInit and MapId carry over from one test to the next in the same
        // process, so they are reset before the level's components are created.
        ZorvGame::ZorvExecute::IsInit = false;
        GameContext::MapId = 0;
        engine::NavGeometry floor;
        floor.AddFloor({0, 0, 0}, {40, 40});
        // A fatal failure in SetUp keeps the test body from running, so no test sends its agents
        // across a level without a floor.
        ASSERT_TRUE(engine.host().nav().Load(floor));

        engine::GameObject& ground = engine::GameObject::Create("Ground");
        // The box is 1 m high and centred at -0.5, so its top lies at height 0, level with the
        // navmesh.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};

        MakePools();
        MakeHud();
        // The scene's game manager in its test start: no level content is loaded.
        engine::GameObject& manager = engine::GameObject::Create("GameManager");
        // IsTest is set while the object is inactive and is therefore in place when the manager is
        // activated.
        manager.SetActive(false);
        manager.AddComponent<GameManager>().IsTest = true;
        manager.SetActive(true);

        centerPoint = &Point("Center", {0, 0, 0});
        waitRoom = &Point("WaitRoom", {-12, 0, -12});
        startPoint = &Point("Start", {14, 0, -14});
        for (const glm::vec3 at : {glm::vec3(0, 0.5f, 0), glm::vec3(-4, 0.5f, 6), glm::vec3(6, 0.5f, -4),
                                   glm::vec3(-8, 0.5f, 2), glm::vec3(2, 0.5f, 8)}) {
            spawnPoints.push_back(&Point("Spawn", at));
        }
        // Has to follow the setting of startPoint, because MakePlayer reads its position.
        MakePlayer();
        MakeTarget({12, 0, 12});
    }

    engine::Transform& Point(const std::string& name, const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.transform();
    }

    // An inactive child, as pool templates and hidden parts wait in the content.
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active = true) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(active);
        go.transform().SetParent(&parent.transform(), false);
        return go;
    }

    void MakePools() {
        engine::GameObject& go = engine::GameObject::Create("Pools");
        // The pool's object stays inactive until the templates have been added, so it is activated
        // with the complete list.
        go.SetActive(false);
        pool = &go.AddComponent<engine::Pool>();
        pool->poolName = "Pools";
        for (const char* name : {PoolConstants::Catch, PoolConstants::ClaimItem, PoolConstants::BombExplosion,
                                 PoolConstants::ExplosionFinish, PoolConstants::GlassBreak}) {
            pool->AddTemplate(Child(go, name, false));
        }
        go.SetActive(true);
    }

    void MakeHud() {
        engine::GameObject& found = engine::GameObject::Create("WasFound");
        engine::GameObject& panel = Child(found, "Panel", false);
        wasFound = &found.AddComponent<UI_WasFound>();
        wasFound->Panel = &panel;
        // The text is a child of the notice and not of the hidden panel, so the panel's inactive
        // state does not reach it.
        wasFoundText = &Child(found, "Text").AddComponent<engine::Text>();
        wasFound->TxtPlayerName = wasFoundText;

        engine::GameObject& count = engine::GameObject::Create("PlayerCount");
        playerCount = &count.AddComponent<UI_PlayerCount>();
        playerCount->TxtNumberPlayer = &Child(count, "Text").AddComponent<engine::Text>();
    }

    void MakePlayer() {
        engine::GameObject& go = engine::GameObject::Create("Player");
        go.SetTag(Tags::Player);
        go.SetLayer(kPlayerLayer);
        go.transform().SetPosition(startPoint->position());
        // Kinematic and free of gravity, so the player stays where a test puts it with SetPosition
        // and does not fall or get pushed.
        auto& rigid = go.AddComponent<engine::Rigidbody>();
        rigid.isKinematic = true;
        rigid.useGravity = false;
        auto& box = go.AddComponent<engine::BoxCollider>();
        // Two metres high and centred at 1, the box reaches from 0 to 2 above the object's
        // position, which is therefore the point between the feet.
        box.size = {1, 2, 1};
        box.center = {0, 1, 0};
        playerBody = &go.AddComponent<P_Body>();
        playerBody->Body = &Child(go, "Body");
        playerBody->CardBoard = &Child(go, "CardBoard", false);
        playerBody->CardBoardInBody = &Child(go, "CardBoardInBody");
        playerCarrier = &go.AddComponent<P_Catch>();
        for (int i = 0; i < 4; ++i) playerCarrier->PointList.emplace_back(&Child(go, "Point").transform());
        // Starts switched off. Tests of the protection after a rebirth switch it on by hand,
        // without going through a death first.
        playerShield = &Child(go, "Shield", false);
        player = &go.AddComponent<P_Controller>();
        player->CharacterBody = playerBody;
        player->CharacterCatchItem = playerCarrier;
        player->ShieldReborn = playerShield;
        player->Rigid = &rigid;
        player->CurrentSpeed = 4.f;
        player->CardboardSpeed = 2.f;
        player->TimeReborn = 3.f;
        go.AddComponent<P_Callback>();
    }

    void MakeTarget(const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create("Target");
        go.SetTag(Tags::TargetMission);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {3, 3, 3};
        // With its centre at 1.5 the cube of 3 stands on the floor; at (12, 0, 12) it covers 10.5
        // to 13.5 on both ground axes.
        box.center = {0, 1.5f, 0};
        target = &go.AddComponent<MissionTarget>();
        for (int i = 0; i < 10; ++i) target->BlockPointList.emplace_back(&Child(go, "Slot").transform());
    }

    // A bot as the level content has it: agent, kinematic body with a trigger tagged "AI",
    // body parts, cardboard models, one change effect, two carry points and a name label.
    Bot MakeBot(const glm::vec3& at, bool withAgent = true) {
        Bot bot;
        engine::GameObject& go = engine::GameObject::Create("Bot");
        bot.go = &go;
        go.SetTag(Tags::AI);
        go.SetLayer(kBotLayer);
        go.transform().SetPosition(at);
        // Leaving the agent out gives a test prey that stays at its place, so its distance to a
        // hunter is known in advance.
        if (withAgent) {
            bot.agent = &go.AddComponent<engine::NavMeshAgent>();
            bot.agent->speed = kBotSpeed;
            bot.agent->acceleration = 40.f;
            bot.agent->stoppingDistance = 0.2f;
        }
        auto& rigid = go.AddComponent<engine::Rigidbody>();
        rigid.isKinematic = true;
        rigid.useGravity = false;
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1, 2, 1};
        box.center = {0, 1, 0};
        go.AddComponent<engine::Animator>();

        bot.bodyPart = &Child(go, "Body");
        bot.cardboard = &Child(go, "CardBoard", false);
        bot.cardboardInBody = &Child(go, "CardBoardInBody");
        engine::GameObject& effect = Child(go, "Effect", false);
        bot.effect = &effect.AddComponent<engine::ParticleSystem>();
        // The effect neither starts by itself nor loops, so one play is over after half a second.
        bot.effect->playOnAwake = false;
        bot.effect->loop = false;
        bot.effect->duration = 0.5f;

        bot.carrier = &go.AddComponent<BotCatch>();
        bot.carrier->PointList.emplace_back(&Child(go, "Point0").transform());
        bot.carrier->PointList.emplace_back(&Child(go, "Point1").transform());

        bot.body = &go.AddComponent<BotBody>();
        bot.body->HideBodyList.emplace_back(bot.bodyPart);
        bot.body->CardBoard = bot.cardboard;
        bot.body->CardBoardInBody = bot.cardboardInBody;
        bot.body->EffectCardboardList.emplace_back(bot.effect);

        engine::GameObject& label = Child(go, "Name");
        auto& name = label.AddComponent<UI_Name>();
        bot.label = &Child(label, "Text").AddComponent<engine::Text>();
        name.TxtName = bot.label;

        // Added after the carrier and the name label that it is pointed to below.
        bot.ai = &go.AddComponent<BotAI>();
        bot.ai->Name = &name;
        bot.ai->BotCatch = bot.carrier;
        bot.ai->SpeedBody = kBotSpeed;
        bot.ai->SpeedCardBoard = kBotCardboardSpeed;
        return bot;
    }

    // The monsters' animation states and triggers.
    static engine::Animator& MonsterAnimator(engine::GameObject& go) {
        auto& anim = go.AddComponent<engine::Animator>();
        for (const char* state : {"Idle", "Walk", "Run", "Attack"}) anim.states.push_back({state, 1.f, true, 1.f});
        return anim;
    }

    static engine::NavMeshAgent& MonsterAgent(engine::GameObject& go) {
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        // High enough that getting up to speed hardly counts in the tests' timing: 6 m/s is
        // reached in 6 / 40 = 0.15 s. No speed is set here; the tests find it changed by the
        // monsters, and MakeFamily sets its own.
        agent.acceleration = 40.f;
        agent.stoppingDistance = 0.2f;
        return agent;
    }

    // A hunter (Monster_First or Monster_Six) looking at the player's and bots' layers.
    template <typename M>
    M& MakeHunter(const glm::vec3& at, GameEnum::MonsterAttackType type, float radius, float radiusAttack,
                  bool withAgent = true) {
        engine::GameObject& go = engine::GameObject::Create("Hunter");
        go.transform().SetPosition(at);
        if (withAgent) MonsterAgent(go);
        MonsterAnimator(go);
        // The agent and the animator are in place before the monster is added. Its fields are
        // filled afterwards, still ahead of the next frame and of StartFind.
        M& monster = go.AddComponent<M>();
        monster.AttackType = type;
        monster.Radius = radius;
        monster.RadiusAttack = radiusAttack;
        monster.Mask = kPreyMask;
        monster.SpeedWalk = 2.f;
        monster.SpeedRun = 6.f;
        monster.RandomNavMeshValue = 10.f;
        return monster;
    }

    // A chaser (Monster_Second or Monster_Third) with its killing trigger.
    template <typename M>
    M& MakeChaser(const glm::vec3& at) {
        engine::GameObject& go = engine::GameObject::Create("Chaser");
        go.transform().SetPosition(at);
        MonsterAgent(go);
        MonsterAnimator(go);
        auto& rigid = go.AddComponent<engine::Rigidbody>();
        rigid.isKinematic = true;
        rigid.useGravity = false;
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        // Along a ground axis the sphere of 0.8 meets the player's box, which reaches half a metre
        // to each side, once the two positions are less than 1.3 m apart. As a trigger it reports
        // the touch without pushing.
        sphere.radius = 0.8f;
        sphere.center = {0, 1, 0};
        M& monster = go.AddComponent<M>();
        monster.SpeedWalk = 2.f;
        monster.SpeedRun = 6.f;
        monster.RandomNavMeshValue = 10.f;
        return monster;
    }

    // An item template waiting inactive in the content, as the mission's ItemList holds them.
    ItemBase& MakeItemTemplate() {
        engine::GameObject& go = engine::GameObject::Create("Item");
        // Kept inactive so that the template itself takes no part in the physics of the level.
        go.SetActive(false);
        go.AddComponent<engine::Rigidbody>();
        go.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        return go.AddComponent<ItemBase>();
    }

    // Creates the mission with `items` item templates (map 0, level 0: MaxItem 5, bots stop
    // claiming at 3) and runs its first frame, which also puts the player on the start point.
    Mission& StartLevel(int items = 0, int mapId = 0) {
        // Set before the mission is created, so that its set-up finds the chosen map.
        GameContext::MapId = mapId;
        engine::GameObject& go = engine::GameObject::Create("Mission");
        mission = &go.AddComponent<Mission>();
        mission->CenterPoint = centerPoint;
        mission->StartPointWaitRoom = waitRoom;
        mission->StartPointPosition = startPoint;
        mission->TimeMission = 600;
        for (int i = 0; i < items; ++i) mission->ItemList.emplace_back(&MakeItemTemplate());
        for (engine::Transform* p : spawnPoints) mission->PointSpawnList.emplace_back(p);
        engine.Tick(kFrame);
        return *mission;
    }

    static constexpr float kFrame = 1.f / 60.f;

    float Now() const { return engine::Time::time(); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        // The extra frame makes up for the fraction that the cast cuts off: 2 s become 121 frames.
        // A predicate that keeps returning false runs the whole span, which some tests use to look
        // at the state frame by frame.
        return engine.RunUntil(done, static_cast<int>(maxSeconds * 60.f) + 1, kFrame);
    }
    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 0.1 s gives 6 frames, and 0.5 s plus two frames gives 32.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.f + 0.5f), kFrame); }

    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        // Height is dropped from both points, so (3, 5, 4) lies 5 m from the origin. A monster and
        // its post can then differ in height without upsetting a check.
        return glm::distance(glm::vec3(a.x, 0, a.z), glm::vec3(b.x, 0, b.z));
    }
};

}  // namespace zorv::test
