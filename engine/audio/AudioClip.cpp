/*
 * Answers a clip's length and file from a cached registry entry, which Info renews when the
 * registry or the name changes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClips.h"

namespace engine {

const AudioClipInfo* AudioClip::Info() const {
    if (name.empty()) return nullptr;
    const std::uint64_t generation = AudioClips::Generation();
    // The name is a public field and may be reassigned, so it is compared too; a null _info asks
    // Find again.
    if (!_info || _generation != generation || _info->name != name) {
        _info = AudioClips::Find(name);
        // Find may have loaded a file, which moves the generation on
        _generation = AudioClips::Generation();
    }
    return _info.get();
}

float AudioClip::length() const {
    const AudioClipInfo* info = Info();
    return info ? info->length : 0.f;
}

std::filesystem::path AudioClip::file() const {
    const AudioClipInfo* info = Info();
    return info ? info->file : std::filesystem::path{};
}

}  // namespace engine
