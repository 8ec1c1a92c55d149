#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/foundation/MonoBase.h"

// Keys for recording the game: H hides the interface (and brings it back), Escape opens the
// pause popup, N skips to another level of the current zone.
class UI_Marketing : public Pellan::MonoBase {
public:
    // --- set in the scene ---
    // What H hides: scaled down to nothing, and back.
    std::vector<engine::Ref<engine::Transform>> HideList;

    // The keys, once a frame: the first of H, Escape, N pressed.
    void Update() override;

    bool IsHide() const { return _isHide; }
    // The level the last N chose; shared by every instance for the life of the program.
    static std::int32_t SkipLevel() { return _level; }
    static void ResetSkipLevel() { _level = 0; }

    // The last level N may choose in zone 0 and in zone 1, before it wraps around.
    static constexpr std::int32_t ZoneZeroBound = 24;
    static constexpr std::int32_t ZoneOneBound = 4;

private:
    void ToggleHide();
    void SkipToNextLevel();

    bool _isHide = false;
    static inline std::int32_t _level = 0;
};
