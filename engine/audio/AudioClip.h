#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

// What is known of one clip: its length, and the file it plays from (empty for a clip that
// exists only logically, as in tests or before its sound was made).
struct AudioClipInfo {
    std::string name;
    float length = 0.f;
    std::filesystem::path file;
};

// A sound, named. Scenes store only the name ({"name": "sfx_win"}); the length and file are
// looked up in AudioClips on first use, so a clip copies as cheaply as its name and a scene
// never repeats what the sound file already says.
class AudioClip {
public:
    std::string name;

    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}

    // Seconds; 0 for a name AudioClips does not know.
    float length() const;
    // The sound file, or empty when the clip has none.
    std::filesystem::path file() const;

    // A clip without a name is no clip (what a scene leaves unset).
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip& other) const { return name == other.name; }

private:
    const AudioClipInfo* Info() const;
    // cache of the registry's entry, valid while the registry's generation is unchanged
    mutable std::shared_ptr<const AudioClipInfo> _info;
    mutable std::uint64_t _generation = 0;
};

}  // namespace engine

ZORV_RECORD(engine::AudioClip, name);
