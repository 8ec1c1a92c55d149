#pragma once

#include <glm/vec3.hpp>

namespace engine {
class RandomStream;
}

// Random destinations of bots and monsters: a point drawn inside the sphere of `radius`
// around `center`, taken to the nearest walkable navmesh point (area 1) within `radius`;
// the origin when the mesh has none there. The point is drawn from `random`, the asking piece's
// own stream.
class NavRandom {
public:
    NavRandom() = delete;

    static glm::vec3 Around(engine::RandomStream& random, const glm::vec3& center, float radius);
    // The level's centre / waiting room (the mission's points); the origin without them.
    static glm::vec3 LevelCenter();
    static glm::vec3 WaitRoomCenter();
};
