#pragma once

#include <glm/vec3.hpp>

// Random destinations of bots and monsters: a point drawn inside the sphere of `radius`
// around `center`, taken to the nearest walkable navmesh point (area 1) within `radius`;
// the origin when the mesh has none there.
class NavRandom {
public:
    NavRandom() = delete;

    static glm::vec3 Around(const glm::vec3& center, float radius);
    // The level's centre / waiting room (the mission's points); the origin without them.
    static glm::vec3 LevelCenter();
    static glm::vec3 WaitRoomCenter();
};
