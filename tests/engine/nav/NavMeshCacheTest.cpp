/*
 * Counts builds and file loads to tell where the cache took a mesh from: memory, its folder or a
 * new build. A request is identified by the hash of geometry and settings, and the folder lets a
 * later cache pick up what an earlier one wrote. The tests therefore create a fresh cache whenever
 * the file has to be read, since one that already holds the mesh could answer without touching the
 * disk.
 */
#include "engine/nav/NavMeshCache.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/TempDir.h"

namespace {

using engine::kNavWalkableAreaMask;
using engine::NavMeshCache;
using engine::NavMeshHit;

TEST(NavMeshCacheTest, SameGeometryReturnsTheSameMeshWithoutRebuilding) {
    NavMeshCache cache;
    const auto first = cache.Get(zorv::test::WallLevel());
    ASSERT_TRUE(first) << first.error();
    const auto again = cache.Get(zorv::test::WallLevel());
    ASSERT_TRUE(again);
    // Compares pointers, not contents: both callers must share one mesh.
    EXPECT_EQ(first.value(), again.value());
    EXPECT_EQ(cache.BuildCount(), 1);

    engine::NavBuildSettings wider;
    // The geometry is unchanged, so the agent radius alone has to produce a different key.
    wider.agentRadius = 0.8f;
    const auto other = cache.Get(zorv::test::WallLevel(), wider);
    ASSERT_TRUE(other);
    EXPECT_NE(other.value(), first.value()) << "other settings are another mesh";
    EXPECT_EQ(cache.BuildCount(), 2);
}

TEST(NavMeshCacheTest, FailedBuildIsReportedAndNotCached) {
    NavMeshCache cache;
    const engine::NavGeometry empty;
    EXPECT_FALSE(cache.Get(empty));
    EXPECT_FALSE(cache.Get(empty));
    // Both attempts count as builds, which shows that the failure was not remembered and a caller
    // may try again.
    EXPECT_EQ(cache.BuildCount(), 2);
}

TEST(NavMeshCacheTest, FolderKeepsMeshesAcrossCaches) {
    zorv::test::TempDir dir;
    const engine::NavGeometry level = zorv::test::WallLevel();
    std::shared_ptr<const engine::NavMesh> built;
    {
        NavMeshCache cache(dir.Path());
        // The shared pointer keeps this mesh alive after its cache is gone, for comparison with
        // the loaded one.
        built = cache.Get(level).value();
    }
    NavMeshCache cache(dir.Path());
    const auto loaded = cache.Get(level);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(cache.BuildCount(), 0);
    EXPECT_EQ(cache.FileLoadCount(), 1);
    EXPECT_EQ(loaded.value()->Hash(), level.Hash());
    EXPECT_EQ(loaded.value()->PolygonCount(), built->PolygonCount());
    EXPECT_EQ(loaded.value()->CalculatePath({0, 0, -8}, {0, 0, 8}, kNavWalkableAreaMask).corners.size(),
              built->CalculatePath({0, 0, -8}, {0, 0, 8}, kNavWalkableAreaMask).corners.size());
}

TEST(NavMeshCacheTest, DamagedFileIsRebuiltOver) {
    zorv::test::TempDir dir;
    const engine::NavGeometry level = zorv::test::WallLevel();
    NavMeshCache writer(dir.Path());
    ASSERT_TRUE(writer.Get(level));
    const auto file = writer.FileFor(level.Hash());

    struct Damage {
        const char* name;
        void (*apply)(const std::filesystem::path&);
    } damages[] = {
        {"truncated", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 40); }},
        {"flipped byte",
         [](const std::filesystem::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(f) / 2);
             io.seekg(middle);
             const char byte = static_cast<char>(io.get());
             // The read moved the file position on by one, and a stream also needs a seek between
             // reading and writing. Without it the write would miss the byte just read.
             io.seekp(middle);
             // Inverting the bits guarantees a different value, whatever the byte was.
             io.put(static_cast<char>(~byte));
         }},
        {"empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
    };
    for (const Damage& damage : damages) {
        // The rounds build on each other: this damages the file that the previous round's cache
        // wrote back.
        damage.apply(file);
        // Created anew in each round, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        NavMeshCache cache(dir.Path());
        const auto mesh = cache.Get(level);
        ASSERT_TRUE(mesh) << damage.name;
        EXPECT_EQ(cache.BuildCount(), 1) << damage.name;
        EXPECT_TRUE(log.Contains("building anew")) << damage.name;
        NavMeshHit hit;
        EXPECT_TRUE(mesh.value()->SamplePosition({5, 0, 5}, 0.5f, kNavWalkableAreaMask, hit)) << damage.name;

        // A third cache with empty memory shows that the repaired file can be read again.
        NavMeshCache reader(dir.Path());
        ASSERT_TRUE(reader.Get(level));
        EXPECT_EQ(reader.FileLoadCount(), 1) << damage.name << ": the rebuilt mesh was written back";
    }
}

}  // namespace
