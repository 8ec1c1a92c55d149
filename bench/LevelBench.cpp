// What a level costs to run headless.
//
// BM_LevelTick: one whole frame of Level_0_0 in play (the autopilot playing, bots fetching,
// monsters hunting): every component, the physics at 50 Hz, the crowd, the routines and tweens.
// BM_BareStepAndCrowd: only what that frame cannot do without: a bare Bullet world holding the
// same shapes and bodies, stepped at 50 Hz with the agents' bodies moved where they walk, and the
// crowd of the same agents on the same navmesh. The level's overhead is the ratio of the two.
//
// BM_WholeLevel: whole runs of a level as zorv-sim plays them, seed after seed; the
// "x_real_time" counter is game seconds per wall second.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/play/P_Controller.h"
#include "game/sim/LevelRunner.h"
#include "game/sim/LevelSession.h"
#include "game/sim/TempFolder.h"
#include "game/sim/autopilot/P_Autopilot.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Seconds of play before measuring: the door is open and everyone is out.
constexpr int kWarmFrames = 8 * 60;
// A level is played afresh after this many measured frames, so the measure is of the hunt, not
// of the quiet after a win.
constexpr int kFramesPerLevel = 20 * 60;

// Built navmeshes, kept for every level the benchmarks start.
const std::filesystem::path& NavCache() {
    static const TempFolder folder;
    return folder.Path();
}

std::unique_ptr<LevelSession> PlayingLevel(std::uint64_t seed, bool autopilot = true) {
    LevelRunOptions options;
    options.Level = "Level_0_0";
    options.Seed = seed;
    options.NavCacheDir = NavCache();
    auto session = std::make_unique<LevelSession>(options);
    if (!session->Ok()) return nullptr;
    if (autopilot) P_Autopilot::AddTo(P_Controller::Instance());
    session->TouchToPlay();
    for (int i = 0; i < kWarmFrames; ++i) session->Tick();
    return session;
}

// The log's lines stay out of the measure.
struct QuietLog {
    QuietLog() {
        previous = engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    }
    ~QuietLog() { engine::Log::SetSink(previous); }
    engine::Log::Sink previous;
};

void BM_LevelTick(benchmark::State& state) {
    QuietLog quiet;
    const bool autopilot = state.range(0) != 0;
    state.SetLabel(autopilot ? "autopilot" : "player stands still");
    std::uint64_t seed = 1;
    auto session = PlayingLevel(seed, autopilot);
    if (!session) {
        state.SkipWithError("Level_0_0 did not start");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        session->Tick();
        if (++frames == kFramesPerLevel) {
            state.PauseTiming();
            session.reset();
            session = PlayingLevel(++seed, autopilot);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LevelTick)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// --- the bare world -----------------------------------------------------------------------------

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The shapes and bodies of the level at one moment, in a plain Bullet world, and its agents in a
// plain crowd on its navmesh.
class BareLevel {
public:
    BareLevel() : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_solver, &_config) {
        _world.setGravity({0, -9.81f, 0});
    }
    ~BareLevel() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = _world.getCollisionObjectArray()[i];
            if (auto* body = btRigidBody::upcast(o); body && body->getMotionState()) delete body->getMotionState();
            _world.removeCollisionObject(o);
            delete o;
        }
    }

    // Copies the live scene of the current engine.
    void Copy() {
        _crowd = std::make_unique<engine::NavCrowd>(engine::NavSystem::Current()->Mesh(), 64);
        for (engine::NavMeshAgent* agent : engine::FindObjectsOfType<engine::NavMeshAgent>()) {
            if (!agent->enabled() || !agent->isOnNavMesh()) continue;
            engine::NavAgentParams p;
            p.radius = agent->radius;
            p.height = agent->height;
            p.speed = agent->speed;
            p.acceleration = agent->acceleration;
            p.stoppingDistance = agent->stoppingDistance;
            p.areaMask = agent->areaMask;
            p.avoidance = agent->obstacleAvoidance;
            const auto id = _crowd->AddAgent(agent->transform().position() - glm::vec3(0, agent->baseOffset, 0), p);
            if (id == engine::NavCrowd::kNoAgent) continue;
            _crowd->SetDestination(id, agent->destination());
            _agents.push_back({id, &agent->gameObject(), nullptr});
            _goals.push_back(agent->destination());
        }
        for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
            if (!c->enabled()) continue;
            AddCollider(*c);
        }
    }

    void Frame() {
        // the agents' bodies go where the agents walk, as the agents' objects do in the game
        for (Agent& a : _agents) {
            if (!a.body) continue;
            btTransform t = a.body->getWorldTransform();
            t.setOrigin(Bt(_crowd->Position(a.id) + a.offset));
            a.body->setWorldTransform(t);
            a.body->getMotionState()->setWorldTransform(t);
        }
        _world.stepSimulation(kFrame, 2, 1.f / 50.f);
        _crowd->Update(kFrame);
        // an agent that arrived sets out for another agent's goal, so the crowd keeps walking
        for (std::size_t i = 0; i < _agents.size(); ++i) {
            if (_crowd->HasArrived(_agents[i].id)) {
                _next = (_next + 7) % _goals.size();
                _crowd->SetDestination(_agents[i].id, _goals[_next]);
            }
        }
    }

    int Bodies() const { return _world.getNumCollisionObjects(); }
    int Agents() const { return static_cast<int>(_agents.size()); }

private:
    struct Agent {
        engine::NavCrowd::AgentId id;
        const engine::GameObject* object;
        btRigidBody* body;
        glm::vec3 offset{0.f};
    };

    btCollisionShape* Shape(const engine::Collider& c, const glm::vec3& scale) {
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
            _shapes.push_back(std::make_unique<btBoxShape>(Bt(glm::abs(box->size * scale) * 0.5f)));
        } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
            _shapes.push_back(std::make_unique<btSphereShape>(sphere->radius * std::max({scale.x, scale.y, scale.z})));
        } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
            const float r = capsule->radius * std::max(scale.x, scale.z);
            _shapes.push_back(std::make_unique<btCapsuleShape>(r, std::max(0.f, capsule->height * scale.y - 2.f * r)));
        } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&c)) {
            auto tris = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                tris->addTriangle(Bt(mesh->vertices[mesh->triangles[i]] * scale),
                                  Bt(mesh->vertices[mesh->triangles[i + 1]] * scale),
                                  Bt(mesh->vertices[mesh->triangles[i + 2]] * scale));
            }
            _shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(tris.get(), true));
            _meshes.push_back(std::move(tris));
        } else {
            return nullptr;
        }
        return _shapes.back().get();
    }

    void AddCollider(const engine::Collider& c) {
        const engine::Transform& t = c.transform();
        btCollisionShape* shape = Shape(c, glm::abs(t.lossyScale()));
        if (!shape) return;
        const engine::Rigidbody* rb = c.attachedRigidbody();
        const bool kinematic = rb && rb->isKinematic;
        const float mass = rb && !kinematic ? rb->mass : 0.f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
        const glm::vec3 center =
            dynamic_cast<const engine::MeshCollider*>(&c) ? t.position() : t.TransformPoint(c.center);
        btTransform pose(Bt(t.rotation()), Bt(center));
        auto* body = new btRigidBody(
            btRigidBody::btRigidBodyConstructionInfo(mass, new btDefaultMotionState(pose), shape, inertia));
        int flags = body->getCollisionFlags();
        if (kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        if (mass > 0.f && dynamic_cast<const engine::CapsuleCollider*>(&c)) body->setAngularFactor(0.f);
        _world.addRigidBody(body);
        for (Agent& a : _agents) {
            if (kinematic && a.object == &c.gameObject()) {
                a.body = body;
                a.offset = center - c.gameObject().transform().position();
            }
        }
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> _meshes;
    std::unique_ptr<engine::NavCrowd> _crowd;
    std::vector<Agent> _agents;
    std::vector<glm::vec3> _goals;
    std::size_t _next = 0;
};

void BM_BareStepAndCrowd(benchmark::State& state) {
    QuietLog quiet;
    std::uint64_t seed = 1;
    auto session = PlayingLevel(seed);
    if (!session) {
        state.SkipWithError("Level_0_0 did not start");
        return;
    }
    auto bare = std::make_unique<BareLevel>();
    bare->Copy();
    state.counters["bodies"] = bare->Bodies();
    state.counters["agents"] = bare->Agents();
    int frames = 0;
    for (auto _ : state) {
        bare->Frame();
        if (++frames == kFramesPerLevel) {
            // the next level's moment, as the level tick measures it
            state.PauseTiming();
            bare.reset();
            session.reset();
            session = PlayingLevel(++seed);
            bare = std::make_unique<BareLevel>();
            bare->Copy();
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BareStepAndCrowd)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// --- whole levels -------------------------------------------------------------------------------

void BM_WholeLevel(benchmark::State& state) {
    QuietLog quiet;
    LevelRunOptions options;
    options.Level = state.range(0) == 0 ? "Level_0_0" : "Level_0_1";
    options.Autopilot = state.range(1) != 0;
    options.Seed = 1;
    // as zorv-sim --runs plays: the runs share their built navmeshes
    options.NavCacheDir = NavCache();
    double gameSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        const LevelRunResult r = LevelRunner::Run(options);
        if (r.Outcome == "error") {
            state.SkipWithError(r.Error.c_str());
            return;
        }
        gameSeconds += r.GameSeconds;
        wins += r.Outcome == "win" ? 1 : 0;
        ++options.Seed;
    }
    state.SetLabel(options.Level + (options.Autopilot ? " autopilot" : " bots alone"));
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["wins"] = benchmark::Counter(wins, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLevel)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
