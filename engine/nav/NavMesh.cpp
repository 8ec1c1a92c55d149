/*
 * Answers nearest-point, path and straight-walk queries on a single-tile Detour navmesh, and turns
 * that mesh into cache bytes and back. Freshly built data and data read from the cache both enter
 * through FromDetourData, which sets up the mesh and then the query object on top of it. Path and
 * ray queries snap their start to a polygon and search from there. CalculatePath is const but
 * writes to the search nodes of the one shared dtNavMeshQuery, so two searches must not run at
 * once.
 */
#include "engine/nav/NavMesh.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshImpl.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// Enough for a whole single-tile level; a search that runs out returns a partial path.
constexpr int kQueryNodes = 4096;

// Detour reads a point as three consecutive floats. The pointer lasts no longer than the vector,
// so a temporary may be passed within one call, but its pointer must not be kept.
const float* Ptr(const glm::vec3& v) {
    return &v.x;
}

// Finds the polygon point nearest to a point by true distance; Detour's own nearest search
// prefers polygons under the point, which is not what "nearest within r" means.
class NearestPolyCollector final : public dtPolyQuery {
public:
    NearestPolyCollector(const dtNavMeshQuery& query, glm::vec3 point) : _query(query), _point(point) {}

    // queryPolygons hands over its candidates in batches and may call this several times, so the
    // best result lives in the members and carries over between calls.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            glm::vec3 closest;
            bool over = false;
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], Ptr(_point), &closest.x, &over))) {
                continue;
            }
            const glm::vec3 d = closest - _point;
            const float distanceSq = glm::dot(d, d);
            if (distanceSq < BestDistanceSq) {
                BestDistanceSq = distanceSq;
                BestRef = refs[i];
                BestPoint = closest;
            }
        }
    }

    float BestDistanceSq = FLT_MAX;
    dtPolyRef BestRef = 0;
    glm::vec3 BestPoint{0.0f};

private:
    const dtNavMeshQuery& _query;
    glm::vec3 _point;
};

// Bytes of a cache file: this header, the settings, then the Detour tile data.
struct SerialHeader {
    // The struct is copied byte for byte, so field order, sizes and byte order are the file
    // format; changing them needs a new kSerialVersion.
    char Magic[4];
    std::uint32_t Version;
    std::uint64_t Hash;
    std::uint64_t DataChecksum;
    std::uint32_t SettingsSize;
    std::uint32_t DataSize;
};
constexpr char kSerialMagic[4] = {'Z', 'N', 'A', 'V'};
constexpr std::uint32_t kSerialVersion = 1;

// Xors each byte in and then multiplies, with 64-bit wraparound, so the place of a byte counts as
// well as its value. Serialize and Deserialize must use the same steps, or stored files are
// rejected as damaged.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 1099511628211ull;
    }
    return h;
}

// A tile slot without a header is empty. FromDetourData adds one tile, so the first filled slot is
// the whole mesh; callers have to handle null.
const dtMeshTile* SoleTile(const dtNavMesh& mesh) {
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) {
            return tile;
        }
    }
    return nullptr;
}

}  // namespace

// Sums the straight pieces between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 =
// 7. A path with no corner or a single one is 0 long.
float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl, const NavBuildSettings& settings, std::uint64_t hash)
    : _impl(std::move(impl)), _settings(settings), _hash(hash) {}

NavMesh::~NavMesh() = default;

Result<std::shared_ptr<const NavMesh>> NavMesh::FromDetourData(unsigned char* data, int size,
                                                               const NavBuildSettings& settings, std::uint64_t hash) {
    auto impl = std::make_unique<Impl>();
    impl->Mesh.reset(dtAllocNavMesh());
    impl->Query.reset(dtAllocNavMeshQuery());
    if (!impl->Mesh || !impl->Query) {
        dtFree(data);
        return Fail("navmesh: out of memory");
    }
    // init reads the header at the front of the buffer, so a shorter buffer is turned away first.
    if (size < static_cast<int>(sizeof(dtMeshHeader))) {
        dtFree(data);
        return Fail("navmesh: the Detour data is too short");
    }
    // The navmesh owns the buffer only once its tile is in; on failure it is still ours.
    if (dtStatusFailed(impl->Mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("navmesh: the Detour data is not a navmesh of this version");
    }
    // From here on DT_TILE_FREE_DATA makes the mesh release the buffer, so this failure path must
    // not call dtFree on it as well.
    if (dtStatusFailed(impl->Query->init(impl->Mesh.get(), kQueryNodes))) {
        return Fail("navmesh: Detour could not set up the query");
    }
    return std::shared_ptr<const NavMesh>(new NavMesh(std::move(impl), settings, hash));
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // The negated comparison makes a NaN distance fail too; a distance of 0 is allowed.
    if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return false;
    }
    const dtQueryFilter filter = MakeNavFilter(areaMask);
    const glm::vec3 extents(maxDistance);
    NearestPolyCollector nearest(*_impl->Query, point);
    // The query gathers polygons by a box of half size maxDistance, which reaches further at its
    // corners than the radius does. The check below cuts those corners off: with maxDistance 2, a
    // point offset by (1.5, 0, 1.5) is in the box, but its squared distance 4.5 exceeds 4.
    _impl->Query->queryPolygons(Ptr(point), Ptr(extents), &filter, &nearest);
    if (!nearest.BestRef || nearest.BestDistanceSq > maxDistance * maxDistance) {
        return false;
    }
    unsigned short flags = 0;
    _impl->Mesh->getPolyFlags(nearest.BestRef, &flags);
    hit.position = nearest.BestPoint;
    hit.distance = std::sqrt(nearest.BestDistanceSq);
    hit.mask = flags;
    hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
    hit.hit = true;
    return true;
}

NavPath NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask) const {
    NavPath path;
    dtNavMeshQuery& query = *_impl->Query;
    const dtQueryFilter filter = MakeNavFilter(areaMask);
    const glm::vec3 extents = ProjectionExtents();

    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start;
    glm::vec3 end;
    // A miss leaves the polygon reference at 0, which the check below relies on.
    query.findNearestPoly(Ptr(from), Ptr(extents), &filter, &startRef, &start.x);
    query.findNearestPoly(Ptr(to), Ptr(extents), &filter, &endRef, &end.x);
    if (!startRef || !endRef) {
        return path;
    }

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return path;
    }
    // findPath also succeeds when it cannot reach the goal, and then ends at the polygon it found
    // closest to it. So the last polygon and the partial flag both have to be checked.
    bool complete = polys[polyCount - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    if (polys[polyCount - 1] != endRef) {
        glm::vec3 reachable;
        if (dtStatusFailed(query.closestPointOnPoly(polys[polyCount - 1], Ptr(end), &reachable.x, nullptr))) {
            return path;
        }
        // The corridor stops short of the goal, so the path is aimed at the nearest point of its
        // last polygon instead.
        end = reachable;
        complete = false;
    }

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(Ptr(start), Ptr(end), polys, polyCount, corners, nullptr, nullptr,
                                              &cornerCount, kMaxCorners))) {
        return path;
    }
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

// False covers two cases that hit tells apart: with no polygon near the start it stays at its
// defaults, while after a clear walk it holds the end point, distance and mask.
bool NavMesh::Raycast(glm::vec3 from, glm::vec3 to, int areaMask, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtNavMeshQuery& query = *_impl->Query;
    const dtQueryFilter filter = MakeNavFilter(areaMask);
    dtPolyRef startRef = 0;
    glm::vec3 start;
    query.findNearestPoly(Ptr(from), Ptr(ProjectionExtents()), &filter, &startRef, &start.x);
    if (!startRef) {
        return false;
    }
    float t = 0.0f;
    glm::vec3 normal(0.0f);
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query.raycast(startRef, Ptr(start), Ptr(to), &filter, &t, &normal.x, visited, &visitedCount,
                                     kMaxPathPolys))) {
        return false;
    }
    // Detour gives t as the fraction of the way to the wall, and FLT_MAX when the end is reached.
    // From (0,0,0) to (10,0,0), t = 0.4 stops at (4,0,0).
    const bool blocked = t <= 1.0f;
    glm::vec3 stop = blocked ? start + (to - start) * t : to;
    if (visitedCount > 0) {
        // The ray runs in the XZ plane, so the interpolated y can lie off the ground. The surface
        // height of the last visited polygon replaces it, unless that lookup fails.
        float height = stop.y;
        if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], Ptr(stop), &height))) {
            stop.y = height;
        }
        unsigned short flags = 0;
        _impl->Mesh->getPolyFlags(visited[visitedCount - 1], &flags);
        hit.mask = flags;
    }
    hit.position = stop;
    hit.distance = glm::distance(start, stop);
    hit.normal = normal;
    hit.hit = blocked;
    return blocked;
}

int NavMesh::PolygonCount() const {
    const dtMeshTile* tile = SoleTile(*_impl->Mesh);
    return tile ? tile->header->polyCount : 0;
}

glm::vec3 NavMesh::BoundsMin() const {
    const dtMeshTile* tile = SoleTile(*_impl->Mesh);
    return tile ? glm::vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]) : glm::vec3(0.0f);
}

glm::vec3 NavMesh::BoundsMax() const {
    const dtMeshTile* tile = SoleTile(*_impl->Mesh);
    return tile ? glm::vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]) : glm::vec3(0.0f);
}

std::vector<unsigned char> NavMesh::Serialize() const {
    const dtMeshTile* tile = SoleTile(*_impl->Mesh);
    if (!tile) {
        return {};
    }
    SerialHeader header{};
    std::memcpy(header.Magic, kSerialMagic, sizeof header.Magic);
    header.Version = kSerialVersion;
    header.Hash = _hash;
    header.DataChecksum = Checksum(tile->data, static_cast<std::size_t>(tile->dataSize));
    header.SettingsSize = sizeof(NavBuildSettings);
    header.DataSize = static_cast<std::uint32_t>(tile->dataSize);

    std::vector<unsigned char> bytes(sizeof header + sizeof(NavBuildSettings) + header.DataSize);
    std::memcpy(bytes.data(), &header, sizeof header);
    // The settings go in as raw memory, so NavBuildSettings has to stay trivially copyable,
    // without strings or owned pointers.
    std::memcpy(bytes.data() + sizeof header, &_settings, sizeof(NavBuildSettings));
    std::memcpy(bytes.data() + sizeof header + sizeof(NavBuildSettings), tile->data, header.DataSize);
    return bytes;
}

Result<std::shared_ptr<const NavMesh>> NavMesh::Deserialize(const std::vector<unsigned char>& bytes,
                                                            std::uint64_t expectedHash) {
    SerialHeader header{};
    // The order of the checks matters: the header must fit before it is copied, and the sizes must
    // agree before the checksum walks DataSize bytes of payload.
    if (bytes.size() < sizeof header) {
        return Fail("navmesh cache: file too short");
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.Magic, kSerialMagic, sizeof header.Magic) != 0 || header.Version != kSerialVersion) {
        return Fail("navmesh cache: not a navmesh cache file of this version");
    }
    if (header.Hash != expectedHash) {
        return Fail("navmesh cache: file belongs to other geometry");
    }
    if (header.SettingsSize != sizeof(NavBuildSettings) ||
        bytes.size() != sizeof header + sizeof(NavBuildSettings) + header.DataSize) {
        return Fail("navmesh cache: file size does not match its header");
    }
    const unsigned char* payload = bytes.data() + sizeof header + sizeof(NavBuildSettings);
    if (Checksum(payload, header.DataSize) != header.DataChecksum) {
        return Fail("navmesh cache: mesh data is damaged");
    }
    NavBuildSettings settings;
    std::memcpy(&settings, bytes.data() + sizeof header, sizeof settings);

    // FromDetourData takes the buffer over and it is released through dtFree, so it must come from
    // dtAlloc; a pointer into bytes would not do.
    auto* data = static_cast<unsigned char*>(dtAlloc(header.DataSize, DT_ALLOC_PERM));
    if (!data) {
        return Fail("navmesh cache: out of memory");
    }
    std::memcpy(data, payload, header.DataSize);
    return FromDetourData(data, static_cast<int>(header.DataSize), settings, header.Hash);
}

}  // namespace engine
