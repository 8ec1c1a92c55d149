/*
 * Turns static triangles into a single-tile Detour navmesh through Recast's voxel pipeline. Build
 * checks its input, rasterizes the triangles into a heightfield, filters and erodes what an agent
 * can stand on, splits it into regions, traces these into polygons and packs the result for
 * NavMesh::FromDetourData. The stages read the output of earlier ones, so their order is fixed,
 * and large intermediate data is released once no later stage needs it. A failing stage ends the
 * build with an error naming it, joined by the first error line Recast logged.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {

namespace {

constexpr unsigned char kDetourWalkableArea = 1;
// Detour's default filter passes a polygon when its flags share a bit with the include mask, so a
// polygon without flags never passes.
constexpr unsigned short kNoFlags = 0;
// A bigger grid is a unit mistake in the level (metres read as centimetres), not a map.
constexpr int kMaxGridCells = 4096;

// Recast objects must go back through Recast's own free functions; these deleters see to that on
// the early returns in Build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's first error line so a failed build can say what went wrong.
class BuildContext final : public rcContext {
public:
    // True switches logging on; without it Recast would not call doLog.
    BuildContext() : rcContext(true) {}
    std::string FirstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && FirstError.empty()) {
            FirstError.assign(msg, static_cast<std::size_t>(len));
        }
    }
};

Result<std::shared_ptr<const NavMesh>> BuildFailure(const BuildContext& ctx, const std::string& what) {
    std::string error = "navmesh build: " + what;
    if (!ctx.FirstError.empty()) {
        error += " (" + ctx.FirstError + ")";
    }
    return Fail(error);
}

std::string CheckSettings(const NavBuildSettings& s) {
    // The comparisons are negated so that NaN fails as well, since NaN > 0 is false. An empty
    // result means no objection.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) {
        return "cell size and cell height must be above 0";
    }
    if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f)) {
        return "agent height must be above 0, radius and climb at least 0";
    }
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) {
        return "agent max slope must be in [0, 90) degrees";
    }
    // Detour's polygons have a fixed array of DT_VERTS_PER_POLYGON corners.
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) {
        return "vertices per polygon must be in [3, " + std::to_string(DT_VERTS_PER_POLYGON) + "]";
    }
    if (s.regionMinSize < 0 || s.regionMergeSize < 0) {
        return "region sizes must be at least 0";
    }
    return {};
}

std::string CheckGeometry(const NavGeometry& geometry) {
    if (geometry.Empty()) {
        return "the geometry has no triangles";
    }
    const int vertexCount = geometry.VertexCount();
    // Recast reads vertices through these indices without checking them, so a bad one has to be
    // stopped here.
    for (int index : geometry.Indices()) {
        if (index < 0 || index >= vertexCount) {
            return "triangle index " + std::to_string(index) + " is outside the " + std::to_string(vertexCount) +
                   " vertices";
        }
    }
    for (float f : geometry.Vertices()) {
        if (!std::isfinite(f)) {
            return "a vertex is not a finite number";
        }
    }
    return {};
}

// Recast area per triangle: walkable where the surface allows it and the slope is gentle enough.
std::vector<unsigned char> TriangleAreas(const NavGeometry& geometry, float maxSlopeDegrees) {
    // The y part of a unit normal is the cosine of the slope. A limit of 45 degrees gives about
    // 0.707: a 30 degree ramp has 0.866 and passes, a 60 degree one has 0.5 and does not.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.TriangleCount()), RC_NULL_AREA);
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        if (geometry.Surfaces()[t] != NavSurface::Walkable) {
            // An obstacle triangle keeps RC_NULL_AREA but is still rasterized, so it takes up
            // space without being marked as ground.
            continue;
        }
        auto at = [&](int corner) {
            const int i = idx[t * 3 + corner] * 3;
            return glm::vec3(v[i], v[i + 1], v[i + 2]);
        };
        const glm::vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
        const float length = glm::length(n);
        // A triangle without area has no usable normal and stays unwalkable, as does one facing
        // down, whose n.y is negative.
        if (length > 1e-12f && n.y / length > minUp) {
            areas[t] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

// Gives every walkable polygon the walkable flag, except those of small pieces that connect to
// nothing (tops of props): an agent can never get there, so no query should answer with them.
void AssignFlags(rcPolyMesh& mesh, float minIslandArea) {
    const int nvp = mesh.nvp;
    std::vector<int> island(static_cast<std::size_t>(mesh.npolys), -1);
    std::vector<float> islandArea;
    std::vector<int> stack;
    // Flood-fills polygons that share edges into islands, using an explicit stack, and adds up the
    // area of each island.
    for (int start = 0; start < mesh.npolys; ++start) {
        if (island[start] >= 0 || mesh.areas[start] != RC_WALKABLE_AREA) {
            continue;
        }
        const int id = static_cast<int>(islandArea.size());
        islandArea.push_back(0.0f);
        island[start] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            // A polygon takes 2 * nvp entries: nvp corner indices, padded at the end with
            // RC_MESH_NULL_IDX, then the neighbour across each edge.
            const unsigned short* poly = &mesh.polys[p * 2 * nvp];
            // Polygon area from its corners on the cell grid (shoelace in XZ).
            float twiceArea = 0.0f;
            int n = 0;
            while (n < nvp && poly[n] != RC_MESH_NULL_IDX) {
                ++n;
            }
            for (int j = 0; j < n; ++j) {
                const unsigned short* a = &mesh.verts[poly[j] * 3];
                const unsigned short* b = &mesh.verts[poly[(j + 1) % n] * 3];
                twiceArea += static_cast<float>(a[0]) * b[2] - static_cast<float>(b[0]) * a[2];
            }
            // A 10 by 4 cell rectangle sums to 80 or -80 depending on its winding, hence fabs.
            // That is 40 cells, or 2.5 square units at cs 0.25.
            islandArea[id] += std::fabs(twiceArea) * 0.5f * mesh.cs * mesh.cs;
            for (int j = 0; j < n; ++j) {
                const unsigned short neighbour = poly[nvp + j];
                // An open edge has no neighbour, and a value with the top bit set marks a border
                // rather than a polygon index.
                if (neighbour == RC_MESH_NULL_IDX || (neighbour & 0x8000) != 0) {
                    continue;
                }
                if (island[neighbour] < 0 && mesh.areas[neighbour] == RC_WALKABLE_AREA) {
                    // Marked when pushed, not when popped, so no polygon enters the stack twice
                    // and its area counts once.
                    island[neighbour] = id;
                    stack.push_back(neighbour);
                }
            }
        }
    }
    int largest = -1;
    for (int i = 0; i < static_cast<int>(islandArea.size()); ++i) {
        if (largest < 0 || islandArea[i] > islandArea[largest]) {
            largest = i;
        }
    }
    for (int p = 0; p < mesh.npolys; ++p) {
        // The largest island stays even below the limit. With a limit of 5, islands of 120, 8 and
        // 2 keep the first two, while a lone island of 3 also stays.
        const bool keep = island[p] >= 0 && (island[p] == largest || islandArea[island[p]] >= minIslandArea);
        mesh.flags[p] = keep ? static_cast<unsigned short>(kNavWalkableAreaMask) : kNoFlags;
        // Dropped islands keep a walkable area and lose just their flags. The areas are replaced
        // after the fill, which compares them with RC_WALKABLE_AREA.
        mesh.areas[p] = island[p] >= 0 ? kDetourWalkableArea : RC_NULL_AREA;
    }
}

}  // namespace

Result<std::shared_ptr<const NavMesh>> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                             const NavBuildSettings& settings) {
    BuildContext ctx;
    if (std::string bad = CheckSettings(settings); !bad.empty()) {
        return BuildFailure(ctx, bad);
    }
    if (std::string bad = CheckGeometry(geometry); !bad.empty()) {
        return BuildFailure(ctx, bad);
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Sizes become whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells of 0.25, height 1.9 gives 8, climb 0.4 gives 1 and radius 0.4 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    // The region settings are side lengths in cells, while Recast wants cell counts: 8 becomes 64.
    cfg.minRegionArea = settings.regionMinSize * settings.regionMinSize;
    cfg.mergeRegionArea = settings.regionMergeSize * settings.regionMergeSize;
    cfg.maxVertsPerPoly = settings.vertsPerPoly;
    // A sample distance of 0 turns off the extra height samples inside polygons.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

    const float* verts = geometry.Vertices().data();
    const int vertCount = geometry.VertexCount();
    const int* tris = geometry.Indices().data();
    const int triCount = geometry.TriangleCount();
    // With cell height 0.2 and the lowest vertex at y = 0, the shift below moves bmin to -0.198.
    // The first cell then ends at 0.002, and the floor lands there instead of at 0.2.
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    // Recast puts a surface on the top of its cell, up to one cell height above the triangle.
    // Shifting the grid so the lowest ground sits just under a cell top keeps the main floor
    // where it is, so agents stand on it rather than hover a cell above.
    cfg.bmin[1] -= cfg.ch * 0.99f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the heightfield is created, because its memory grows with width times height.
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
        return BuildFailure(ctx, "the geometry spans " + std::to_string(cfg.width) + " x " +
                                     std::to_string(cfg.height) + " cells, more than " + std::to_string(kMaxGridCells) +
                                     " a side");
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return BuildFailure(ctx, "cannot create the heightfield");
    }
    const std::vector<unsigned char> areas = TriangleAreas(geometry, settings.agentMaxSlope);
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid, cfg.walkableClimb)) {
        return BuildFailure(ctx, "cannot rasterize the triangles");
    }
    // The order of the filters matters. Low bumps within climb height become walkable first; then
    // spans beside too deep a drop are removed, and last those with too little headroom, so that
    // the first filter cannot bring them back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return BuildFailure(ctx, "cannot build the compact heightfield");
    }
    solid.reset();
    // Polygons describe where the agent's centre may go, so the walkable area shrinks by the
    // radius to keep its body out of the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return BuildFailure(ctx, "cannot erode the walkable area by the agent radius");
    }
    // rcBuildRegions grows its regions from this field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) {
        return BuildFailure(ctx, "cannot build the distance field");
    }
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return BuildFailure(ctx, "cannot build the regions");
    }

    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return BuildFailure(ctx, "cannot trace the contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh)) {
        return BuildFailure(ctx, "cannot build the polygon mesh");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return BuildFailure(ctx, "cannot build the detail mesh");
    }
    // Kept until now because the detail mesh samples its heights from the compact heightfield.
    chf.reset();
    contours.reset();

    if (polyMesh->npolys == 0) {
        return BuildFailure(ctx, "the geometry has no walkable surface for an agent of this size");
    }
    // Vertex indices have 16 bits, and 0xffff is taken as the marker for an empty corner.
    if (polyMesh->nverts >= 0xffff) {
        return BuildFailure(ctx,
                            "the mesh has " + std::to_string(polyMesh->nverts) + " vertices, more than one tile holds");
    }
    // Has to run before packing, since dtCreateNavMeshData copies flags and areas into the tile.
    AssignFlags(*polyMesh, settings.minIslandArea);

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return BuildFailure(ctx, "Detour cannot pack the polygon mesh");
    }
    // Hands the buffer over for good, even if the call fails, so there is no dtFree here. The hash
    // covers the settings too and is the key Deserialize later compares.
    return NavMesh::FromDetourData(data, dataSize, settings, geometry.Hash(settings));
}

}  // namespace engine
