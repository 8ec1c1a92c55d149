#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace engine {

class NavMeshAgent;

// Navigation of the running scene: its navmesh, the crowd of its agents, and the crowd's step
// after every Update (frame step 4). Install one per engine with Engine::AddSystem; a scene
// change drops the mesh, and the next level brings its own with Load.
class NavSystem final : public EngineSystem {
public:
    NavSystem() = default;
    explicit NavSystem(std::filesystem::path cacheFolder) : _cache(std::move(cacheFolder)) {}
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    // The system installed in the current engine, or nullptr.
    static NavSystem* Current();

    // Builds the level's navmesh (or takes it from the cache) and puts every enabled agent on
    // it. On failure the scene is left without a mesh.
    Result<std::shared_ptr<const NavMesh>> Load(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    void SetMesh(std::shared_ptr<const NavMesh> mesh);
    void Clear();
    const std::shared_ptr<const NavMesh>& Mesh() const { return _mesh; }
    NavCrowd* Crowd() { return _crowd.get(); }
    NavMeshCache& Cache() { return _cache; }

    // Queries on the current scene's navmesh; no mesh answers like an empty one.
    static bool SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit);
    static NavPath CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask);

    void AfterUpdate(float dt) override;
    void OnComponentDestroyed(Component& component) override;
    void OnSceneUnloaded() override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    NavMeshCache _cache;
    std::shared_ptr<const NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace engine
