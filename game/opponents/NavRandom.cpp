/*
 * Turns a random draw into a walkable destination and reads the mission's points to draw around,
 * with the origin as the answer when nothing usable is found.
 */
#include "game/opponents/NavRandom.h"

#include "engine/core/Random.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "game/play/Mission.h"

glm::vec3 NavRandom::Around(engine::RandomStream& random, const glm::vec3& center, float radius) {
    const glm::vec3 candidate = center + random.InsideUnitSphere() * radius;
    engine::NavMeshHit hit;
    // The radius counts twice: with 10, the candidate lies up to 10 from the centre and the mesh
    // point up to 10 from the candidate, so the result can be 20 away.
    if (engine::NavSystem::SamplePosition(candidate, radius, engine::kNavWalkableAreaMask, hit)) return hit.position;
    return glm::vec3(0.f);
}

glm::vec3 NavRandom::LevelCenter() {
    const Mission* mission = Mission::HasInstance() ? &Mission::Instance() : nullptr;
    return mission && mission->CenterPoint ? mission->CenterPoint->position() : glm::vec3(0.f);
}

glm::vec3 NavRandom::WaitRoomCenter() {
    const Mission* mission = Mission::HasInstance() ? &Mission::Instance() : nullptr;
    return mission && mission->StartPointWaitRoom ? mission->StartPointWaitRoom->position() : glm::vec3(0.f);
}
