#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips of the game by name. A name is known once registered, or once a file
// "sounds/<name>.wav" or "sounds/<name>.ogg" is found in the content folder (looked for the
// first time the name is asked for; the length comes from the file's headers, no decoding).
class AudioClips {
public:
    AudioClips() = delete;

    // Makes a clip known with a length, with or without a file; replaces an earlier one.
    static AudioClip Register(std::string name, float lengthSeconds, std::filesystem::path file = {});
    // The clip's entry, or nullptr when it is neither registered nor found as a file. A name
    // that could leave the sounds folder ("..", '/', '\\', absolute) is never looked up.
    static std::shared_ptr<const AudioClipInfo> Find(std::string_view name);
    // A clip of that name when it is known; otherwise no clip.
    static AudioClip Get(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    // Forgets every clip; files are looked for again on the next use.
    static void Clear();
    // Changes with every Register and Clear (clips use it to drop stale lookups).
    static std::uint64_t Generation();

    // The length in seconds of a PCM WAV or Ogg Vorbis file, from its headers; nothing when
    // the file cannot be read as either.
    static std::optional<float> ReadLength(const std::filesystem::path& file);
};

}  // namespace engine
