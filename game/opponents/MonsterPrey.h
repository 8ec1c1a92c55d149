#pragma once

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class BotAI;

// What the monsters' spheres and triggers find, and how they kill it: a collider belongs to
// the player when its object carries the player's carrier, to a bot when it carries a bot body.
class MonsterPrey {
public:
    MonsterPrey() = delete;

    static bool IsPlayer(const engine::Collider& collider);
    // The bot the collider belongs to, or nullptr.
    static BotAI* Bot(const engine::Collider& collider);
    // Not disguised and not shielded (for the player) / not disguised (for a bot): a hunter
    // may choose it as a new target.
    static bool IsVisible(const engine::Collider& collider);

    static bool IsPlayerShielded();
    // The player refuses by itself while immortal, dead or reborn.
    static void KillPlayer();
    static engine::Transform* PlayerTransform();
};
