#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/core/Result.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

class NavMesh;

// Navmeshes by geometry hash: a level that loads again gets the mesh it had. With a folder the
// meshes also survive the run, one file per hash; a damaged or foreign file is rebuilt over.
class NavMeshCache {
public:
    NavMeshCache() = default;
    explicit NavMeshCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    Result<std::shared_ptr<const NavMesh>> Get(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    void Clear() { _meshes.clear(); }  // forgets the meshes in memory; files stay

    int BuildCount() const { return _builds; }
    int FileLoadCount() const { return _fileLoads; }
    std::filesystem::path FileFor(std::uint64_t hash) const;

private:
    std::filesystem::path _folder;
    std::unordered_map<std::uint64_t, std::shared_ptr<const NavMesh>> _meshes;
    int _builds = 0;
    int _fileLoads = 0;
};

}  // namespace engine
