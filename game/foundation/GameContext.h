#pragma once

struct ZoneConfig;

// Values that must survive a scene change; they live as long as the process.
struct GameContext {
    // the map chosen for play (0 before any map was chosen)
    static inline int MapId = 0;
    static inline bool IsSplashScreen = false;
    // declared for the zone screens; nothing reads it
    static inline const ::ZoneConfig* ZoneConfig = nullptr;
};
