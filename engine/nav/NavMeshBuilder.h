#pragma once

#include "engine/nav/NavBuildResult.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

// Builds one single-tile navmesh from level geometry with Recast. Walkable polygons get the
// walkable area flag (area mask 1); small pieces that connect to nothing (tops of props) get none.
class NavMeshBuilder {
public:
    static NavBuildResult Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
};

}  // namespace engine
