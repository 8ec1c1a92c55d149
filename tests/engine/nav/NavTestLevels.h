#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace zorv::test {

// A 30 × 30 floor at y = 0 with a wall across the middle: x in [-10, 10], z in [-0.5, 0.5],
// 2 m high. Walking from z < 0 to z > 0 means going round one of its ends.
inline engine::NavGeometry WallLevel() {
    engine::NavGeometry g;
    g.AddFloor({0, 0, 0}, {30, 30});
    g.AddBox({0, 1, 0}, {20, 2, 1});
    return g;
}

// A floor with a 4 × 4 crate at (8, _, 8) whose top (y = 1.5) is too small to count, and a
// 6 × 6 platform at (-8, _, -8) whose top (y = 2) is big enough to stay but nothing climbs onto.
inline engine::NavGeometry PropLevel() {
    engine::NavGeometry g;
    g.AddFloor({0, 0, 0}, {30, 30});
    g.AddBox({8, 0.75f, 8}, {4, 1.5f, 4});
    g.AddBox({-8, 1, -8}, {6, 2, 6});
    return g;
}

inline std::shared_ptr<const engine::NavMesh> BuildOrFail(const engine::NavGeometry& geometry,
                                                          const engine::NavBuildSettings& settings = {}) {
    auto result = engine::NavMeshBuilder::Build(geometry, settings);
    EXPECT_TRUE(result) << result.error();
    return result ? result.value() : nullptr;
}

// True when the segment a→b passes through the wall of WallLevel (its footprint grown by `margin`).
inline bool CrossesWall(glm::vec3 a, glm::vec3 b, float margin = 0.0f) {
    const int samples = 32;
    for (int i = 0; i <= samples; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / samples);
        if (p.x > -10 - margin && p.x < 10 + margin && p.z > -0.5f - margin && p.z < 0.5f + margin) {
            return true;
        }
    }
    return false;
}

}  // namespace zorv::test
