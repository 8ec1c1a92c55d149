#pragma once

#include <memory>

#include "engine/core/Result.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

class NavMesh;

// Builds one single-tile navmesh from level geometry with Recast. Walkable polygons get the
// walkable area flag (area mask 1); small pieces that connect to nothing (tops of props) get none.
class NavMeshBuilder {
public:
    static Result<std::shared_ptr<const NavMesh>> Build(const NavGeometry& geometry,
                                                        const NavBuildSettings& settings = {});
};

}  // namespace engine
