#pragma once

// Detour objects behind NavMesh, shared by the nav layer's own sources only.

#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace engine {

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, DetourNavMeshDeleter> Mesh;
    // Searches keep their open list here; queries are logically const.
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> Query;
};

// A Detour filter that takes polygons whose flags meet an area mask.
inline dtQueryFilter MakeNavFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace engine
