#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/GameEnum.h"
#include "game/foundation/MonoBase.h"
#include "game/foundation/OwnRandom.h"

namespace engine {
class ParticleSystem;
}

class BotAI;
class BotCatch;

// A bot's look: its own body or the cardboard-box disguise it hides in now and then. Monsters
// never choose a disguised bot as a new target.
class BotBody : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    engine::Ref<engine::GameObject> CardBoard;
    engine::Ref<engine::GameObject> CardBoardInBody;
    std::vector<engine::Ref<engine::GameObject>> HideBodyList;
    std::vector<engine::Ref<engine::ParticleSystem>> EffectCardboardList;

    // True while disguised (set by the disguise loop, not by ChangeBody).
    bool IsChangeBody = false;
    // Where a disguised bot walks.
    glm::vec3 NavMeshRandomPos{0.f};

    void Start() override;

    // Switches look and speed; any other value than Body or CardBoard does nothing.
    void ChangeBody(GameEnum::BodyType type);
    // Starts the disguise loop.
    void InitChangeBody();
    // Stops every routine of the body (loop, return timer, effect hiding).
    void StopChangeBody();
    void PlayEffect();
    glm::vec3 RandomNavMeshLocation(float radius);
    // Receiver of the animations' footstep events; bots make no step sounds.
    void FootStep() {}
    // The disguise's own stream: when it is tried, whether it is taken, where it walks, how long.
    engine::RandomStream& Random() { return _random.Of(gameObject()); }

private:
    engine::Routine ChangeBodyRoutine();
    engine::Routine ReturnBodyRoutine();
    engine::Routine HideEffectRoutine();
    void Fetch();

    engine::Ref<BotAI> _botAi;
    engine::Ref<BotCatch> _botCatch;
    Pellan::OwnRandom _random{"BotBody"};
};
