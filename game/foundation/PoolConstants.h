#pragma once

// Names of the effect templates of the general pool.
struct PoolConstants {
    static constexpr const char* PlayerDeath = "Pool_PlayerDeath";
    static constexpr const char* Catch = "Pool_Catch";
    static constexpr const char* ClaimItem = "Pool_ClaimItems";
    static constexpr const char* GlassBreak = "Pool_GlassBreak";
    static constexpr const char* ExplosionFinish = "Pool_ExplosionFinish";
    static constexpr const char* BombExplosion = "Pool_BombExplosion";
};
