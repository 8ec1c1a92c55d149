/*
 * Maps clip names to their length and file in one registry for the whole process. Find answers
 * from the registered clips first, then from the names known to be missing, and only then searches
 * the disk, where ReadLength picks the WAV or Ogg header reader by the file's first four bytes. A
 * file found this way goes through Register like a clip declared by code, so both raise the
 * generation that AudioClip compares with its cache.
 */
#include "engine/audio/AudioClips.h"

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Registry {
    // Entries are shared and const, so a holder keeps its old entry intact after Register replaces
    // it or Clear drops it.
    std::map<std::string, std::shared_ptr<const AudioClipInfo>, std::less<>> clips;
    // names looked for on disk and not found, so a missing sound is not searched every frame
    std::map<std::string, bool, std::less<>> missing;
    std::uint64_t generation = 1;
};

// Built on first use, so registering clips during static initialization works too.
Registry& Reg() {
    static Registry registry;
    return registry;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    return Resources::IsWellFormedPath(std::string("sounds/").append(name));
}

// Assembles little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex) gives 44100.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Walks the chunks until "data" and divides its size by the byte rate from "fmt ": 352800 bytes at
// 176400 bytes per second is 2 seconds. The samples themselves are not read.
std::optional<float> WavLength(std::ifstream& in) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
    std::uint32_t byteRate = 0;
    for (;;) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        const std::uint32_t size = U32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = U32(fmt + 8);
            if (U16(fmt + 12) == 0) return std::nullopt;  // block align
            // Skips what is left of a longer fmt chunk plus its pad byte: size 18 skips 2, size 16
            // skips nothing.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Still 0 when "data" comes before "fmt "; there is no rate to divide by then.
            if (byteRate == 0) return std::nullopt;
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            // chunks are padded to an even size
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!in) return std::nullopt;
    }
}

// Ogg Vorbis: the sample rate is in the identification header of the first page, the total
// of samples is the granule position of the last page.
std::optional<float> OggLength(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The minimum also keeps last.size() - 14 below from wrapping around.
    if (size < 58) return std::nullopt;
    in.seekg(0);
    std::vector<unsigned char> first(static_cast<std::size_t>(std::min<std::streamoff>(size, 4096)));
    if (!in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size())))
        return std::nullopt;
    if (std::memcmp(first.data(), "OggS", 4) != 0) return std::nullopt;
    // The first packet follows the 27-byte page header and its segment table, whose entry count is
    // byte 26; with one segment the packet starts at 28 and the rate is read at 40.
    const std::size_t packet = 27 + first[26];
    if (packet + 16 > first.size() || first[packet] != 1 || std::memcmp(&first[packet + 1], "vorbis", 6) != 0) {
        return std::nullopt;
    }
    const std::uint32_t rate = U32(&first[packet + 12]);
    if (rate == 0) return std::nullopt;

    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<unsigned char> last(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(last.data()), tail)) return std::nullopt;
    // Searches backwards, so the last usable page wins. The first i tried is size - 15, which
    // leaves room for the granule bytes up to i + 13.
    for (std::size_t i = last.size() - 14; i-- > 0;) {
        if (std::memcmp(&last[i], "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | last[i + 6 + b];
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> AudioClips::ReadLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char magic[4] = {};
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return std::nullopt;
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(in);
    return std::nullopt;
}

AudioClip AudioClips::Register(std::string name, float lengthSeconds, std::filesystem::path file) {
    Registry& reg = Reg();
    auto info = std::make_shared<AudioClipInfo>();
    info->name = name;
    // Written so that a negative length and NaN both become 0.
    info->length = lengthSeconds > 0.f ? lengthSeconds : 0.f;
    info->file = std::move(file);
    reg.missing.erase(name);
    reg.clips[name] = std::move(info);
    ++reg.generation;
    return AudioClip(std::move(name));
}

std::shared_ptr<const AudioClipInfo> AudioClips::Find(std::string_view name) {
    Registry& reg = Reg();
    if (auto it = reg.clips.find(name); it != reg.clips.end()) return it->second;
    if (reg.missing.contains(name) || !IsSafeName(name)) return nullptr;
    const std::filesystem::path folder = Resources::ContentRoot() / "sounds";
    // The order decides: a readable .wav wins over an .ogg of the same name, and an unreadable one
    // lets the .ogg be tried.
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = folder / (std::string(name) + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const std::optional<float> length = ReadLength(file);
        if (!length) continue;
        Register(std::string(name), *length, std::move(file));
        return reg.clips.find(name)->second;
    }
    // Remembered until Register is called with this name or Clear empties the list; a file added
    // in between is not noticed.
    reg.missing.emplace(std::string(name), true);
    return nullptr;
}

AudioClip AudioClips::Get(std::string_view name) {
    return Find(name) ? AudioClip(std::string(name)) : AudioClip();
}

void AudioClips::Clear() {
    Registry& reg = Reg();
    reg.clips.clear();
    reg.missing.clear();
    ++reg.generation;
}

std::uint64_t AudioClips::Generation() {
    return Reg().generation;
}

}  // namespace engine
