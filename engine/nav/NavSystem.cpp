/*
 * Holds the scene's navmesh and the crowd that moves the agents over it. SetMesh is where both
 * change: Load and Clear go through it, and it takes agents out of the old crowd and into the new.
 * Registered agents stay in the list without a mesh, waiting for the next one. Each AfterUpdate
 * sends agent state to the crowd, steps it, and brings the results back.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {
// The crowd's room: every rival, monster and path walker of a level with space to spare.
constexpr int kMaxAgents = 128;
}  // namespace

NavSystem::~NavSystem() {
    // Agents leave while the crowd still exists and lose their pointer to this system, which would
    // otherwise dangle. Unregister is not used, as it would erase from the list being walked.
    for (Ref<NavMeshAgent>& ref : _agents) {
        if (NavMeshAgent* agent = ref.Get()) {
            agent->Leave();
            agent->_system = nullptr;
        }
    }
    _agents.clear();
    _crowd.reset();
    if (Engine::HasCurrent()) {
        Engine::Current().RemoveSystem(*this);
    }
}

NavSystem* NavSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<NavSystem>() : nullptr;
}

Result<std::shared_ptr<const NavMesh>> NavSystem::Load(const NavGeometry& geometry, const NavBuildSettings& settings) {
    auto result = _cache.Get(geometry, settings);
    if (!result) {
        Log::Error("NavSystem: the level has no navmesh: " + result.error());
        Clear();
        return result;
    }
    SetMesh(result.value());
    return result;
}

void NavSystem::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    // The agents leave before their crowd is dropped but stay listed, so the last loop can join
    // them to the new one.
    for (Ref<NavMeshAgent>& ref : _agents) {
        if (NavMeshAgent* agent = ref.Get()) {
            agent->Leave();
        }
    }
    _crowd.reset();
    _mesh = std::move(mesh);
    if (!_mesh) {
        return;
    }
    _crowd = std::make_unique<NavCrowd>(_mesh, kMaxAgents);
    // Agents enabled before the system was installed have not registered themselves.
    if (Engine::HasCurrent() && Engine::Current().FindSystem<NavSystem>() == this) {
        // Register joins an agent at once, as the crowd already exists; the loop after this takes
        // those still without an id.
        ForEachComponent(false, [this](Component& c) {
            if (auto* agent = dynamic_cast<NavMeshAgent*>(&c); agent && agent->enabled()) {
                Register(*agent);
            }
            return true;
        });
    }
    for (Ref<NavMeshAgent>& ref : _agents) {
        if (NavMeshAgent* agent = ref.Get(); agent && agent->_id == NavCrowd::kNoAgent) {
            // The mesh point lies baseOffset below the object's origin: height 2.5 with an offset
            // of 0.5 joins at 2.0.
            agent->Join(*this, agent->transform().position() - glm::vec3(0, agent->baseOffset, 0));
        }
    }
}

void NavSystem::Clear() {
    SetMesh(nullptr);
}

bool NavSystem::SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit) {
    NavSystem* system = Current();
    if (!system || !system->_mesh) {
        // Resets the result, so a caller that reuses `hit` does not read an earlier answer.
        hit = NavMeshHit{};
        return false;
    }
    return system->_mesh->SamplePosition(point, maxDistance, areaMask, hit);
}

NavPath NavSystem::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask) {
    NavSystem* system = Current();
    return system && system->_mesh ? system->_mesh->CalculatePath(from, to, areaMask) : NavPath{};
}

void NavSystem::Register(NavMeshAgent& agent) {
    // Registering twice is harmless: the agent is listed once, and SetMesh can offer every enabled
    // agent again.
    if (agent._system == this) {
        return;
    }
    if (agent._system) {
        agent._system->Unregister(agent);
    }
    agent._system = this;
    _agents.emplace_back(&agent);
    if (_crowd) {
        agent.Join(*this, agent.transform().position() - glm::vec3(0, agent.baseOffset, 0));
    }
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    agent.Leave();
    agent._system = nullptr;
    // Also sweeps out references whose agents are gone.
    std::erase_if(_agents, [&agent](const Ref<NavMeshAgent>& ref) { return !ref || ref.Get() == &agent; });
}

void NavSystem::AfterUpdate(float dt) {
    if (!_crowd) {
        return;
    }
    std::erase_if(_agents, [](const Ref<NavMeshAgent>& ref) { return !ref; });
    // Copies: an agent that fails to join or leaves the mesh does not change the list.
    const std::vector<Ref<NavMeshAgent>> agents = _agents;
    for (const Ref<NavMeshAgent>& ref : agents) {
        if (NavMeshAgent* agent = ref.Get()) {
            // An agent that found no place on the mesh tries again each frame from where it stands
            // now.
            if (agent->_id == NavCrowd::kNoAgent) {
                agent->Join(*this, agent->transform().position() - glm::vec3(0, agent->baseOffset, 0));
            } else {
                agent->SyncToCrowd();
            }
        }
    }
    // The step comes between the two loops: the crowd needs this frame's agent state first, and
    // agents then read positions that are already moved. One that joined above is included.
    _crowd->Update(dt);
    for (const Ref<NavMeshAgent>& ref : agents) {
        if (NavMeshAgent* agent = ref.Get(); agent && agent->_id != NavCrowd::kNoAgent) {
            agent->SyncFromCrowd(dt);
        }
    }
}

void NavSystem::OnComponentDestroyed(Component& component) {
    if (auto* agent = dynamic_cast<NavMeshAgent*>(&component); agent && agent->_system == this) {
        Unregister(*agent);
    }
}

void NavSystem::OnSceneUnloaded() {
    // The cache is kept, so a level that loads again can get its mesh without a build.
    Clear();
}

}  // namespace engine
