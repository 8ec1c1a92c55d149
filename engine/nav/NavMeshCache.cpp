/*
 * Finds a navmesh by a hash taken from the geometry and the build settings, first in memory, then
 * in a file, and builds it only when both miss. A mesh read from a file or built is also kept in
 * memory, so the next request for that hash stops there. Trouble with a file does not fail a
 * request: at worst it costs a new build.
 */
#include "engine/nav/NavMeshCache.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes next to the target and renames, so a crash never leaves half a mesh under the real name.
bool WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // The error is not looked at here: without the folder, opening the temporary file below fails.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows generally refuses to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

}  // namespace

std::filesystem::path NavMeshCache::FileFor(std::uint64_t hash) const {
    char name[32];
    // 16 hex digits, 8 characters of suffix and the ending zero take 25 of the 32 bytes; hash 0x2a
    // gives 000000000000002a.navmesh.
    std::snprintf(name, sizeof name, "%016" PRIx64 ".navmesh", hash);
    return _folder / name;
}

Result<std::shared_ptr<const NavMesh>> NavMeshCache::Get(const NavGeometry& geometry,
                                                         const NavBuildSettings& settings) {
    const std::uint64_t hash = geometry.Hash(settings);
    if (auto it = _meshes.find(hash); it != _meshes.end()) {
        return it->second;
    }
    if (!_folder.empty()) {
        std::vector<unsigned char> bytes;
        if (ReadFile(FileFor(hash), bytes)) {
            auto loaded = NavMesh::Deserialize(bytes, hash);
            if (loaded) {
                ++_fileLoads;
                _meshes.emplace(hash, loaded.value());
                return loaded;
            }
            Log::Error("NavMeshCache: " + FileFor(hash).string() + ": " + loaded.error() + "; building anew");
        }
    }
    // Counts attempts, failed ones included. A failure is not stored, so the same geometry is
    // tried again at the next call.
    ++_builds;
    auto built = NavMeshBuilder::Build(geometry, settings);
    if (!built) {
        return built;
    }
    _meshes.emplace(hash, built.value());
    if (!_folder.empty() && !WriteFile(FileFor(hash), built.value()->Serialize())) {
        Log::Error("NavMeshCache: cannot write " + FileFor(hash).string());
    }
    return built;
}

}  // namespace engine
