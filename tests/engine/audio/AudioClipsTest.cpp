/*
 * Checks how a clip name turns into a length and a file: from the headers of sound files, from
 * registered names, or not at all for unknown and refused names. The Write helpers make tiny WAV
 * and Ogg files of known length in a temporary folder that serves as the content root. The clip
 * registry is shared by the whole process, so the fixture clears it before and after each test.
 * The last test goes through the shipped clip list instead.
 */
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/Resources.h"
#include "tests/support/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace {

// Low byte first, as both RIFF and Ogg store numbers: 22050, which is 0x5622, is written as 22 56.
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A silent 16-bit PCM WAV with an extra chunk before the samples, as editors write them.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int frames) {
    // Two bytes for each sample of each channel: 11025 mono frames take 22050 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    // Format 1 is plain PCM. The byte rate and block size below must agree with it: 44100 Hz
    // stereo gives 176400 bytes a second in blocks of 4.
    Put16(body, 1);
    Put16(body, static_cast<std::uint16_t>(channels));
    Put32(body, static_cast<std::uint32_t>(rate));
    Put32(body, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(body, static_cast<std::uint16_t>(channels * 2));
    Put16(body, 16);
    body += "LIST";
    // The size says 3 but 4 bytes follow, since RIFF chunks are padded to an even length. A reader
    // that skips only 3 misses the data chunk.
    Put32(body, 3);
    body += std::string("abc") + '\0';  // odd size, padded
    body += "data";
    Put32(body, data);
    body += std::string(data, '\0');
    // The RIFF size covers everything after itself, so the body has to be finished first.
    std::string file_ = "RIFF";
    Put32(file_, static_cast<std::uint32_t>(body.size()));
    std::ofstream(file, std::ios::binary) << file_ << body;
}

// The two pages of an Ogg Vorbis stream that carry its length: the identification header
// (sample rate) and a last page (granule position = samples).
void WriteOgg(const std::filesystem::path& file, std::uint32_t rate, std::uint64_t samples) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += '\2';
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += '\1';
        // The page has a single segment, so its length must fit one byte and stay below 255. The
        // longest packet here has 40 bytes.
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    // Packet type and name, version, one channel, then the sample rate; the remaining fields stay
    // zero.
    std::string ident = "\1vorbis";
    Put32(ident, 0);
    ident += '\1';
    Put32(ident, rate);
    ident += std::string(13, '\0');
    // The middle page has a granule position of all ones, which in Ogg means that no packet ends
    // there, so it must not be taken for the length. The last page decides: 72000 samples at 48000
    // Hz are 1.5 s.
    std::ofstream(file, std::ios::binary)
        << page(0, ident) << page(~std::uint64_t{0}, std::string(40, 'x')) << page(samples, std::string(20, 'y'));
}

struct AudioClipsTest : ::testing::Test {
    zorv::test::TempDir dir;
    // Declared after dir because members are built in that order and this one needs the path.
    zorv::test::ContentRoot content{dir.Path()};
    AudioClipsTest() {
        std::filesystem::create_directories(dir.Path() / "sounds");
        engine::AudioClips::Clear();
    }
    ~AudioClipsTest() override { engine::AudioClips::Clear(); }
};

TEST_F(AudioClipsTest, LengthsComeFromTheFileHeaders) {
    WriteWav(dir.Path() / "mono.wav", 22050, 1, 11025);
    WriteWav(dir.Path() / "stereo.wav", 44100, 2, 88200);
    WriteOgg(dir.Path() / "song.ogg", 48000, 72000);
    // Carries the RIFF and WAVE marks but no usable chunk. Such a file gives no length at all,
    // just like an absent one.
    std::ofstream(dir.Path() / "junk.wav") << "RIFF1234WAVEnothing";
    EXPECT_FLOAT_EQ(*engine::AudioClips::ReadLength(dir.Path() / "mono.wav"), 0.5f);
    EXPECT_FLOAT_EQ(*engine::AudioClips::ReadLength(dir.Path() / "stereo.wav"), 2.f);
    EXPECT_FLOAT_EQ(*engine::AudioClips::ReadLength(dir.Path() / "song.ogg"), 1.5f);
    EXPECT_FALSE(engine::AudioClips::ReadLength(dir.Path() / "junk.wav"));
    EXPECT_FALSE(engine::AudioClips::ReadLength(dir.Path() / "absent.wav"));
}

TEST_F(AudioClipsTest, ANameIsFoundAsASoundFileOrByRegistration) {
    WriteWav(dir.Path() / "sounds" / "sfx_tick.wav", 22050, 1, 2205);
    WriteOgg(dir.Path() / "sounds" / "mfx_home.ogg", 22050, 44100);

    // Found by its bare name, without folder or extension. 2205 frames at 22050 Hz are 0.1 s.
    const engine::AudioClip tick = engine::AudioClips::Get("sfx_tick");
    ASSERT_TRUE(tick);
    EXPECT_FLOAT_EQ(tick.length(), 0.1f);
    EXPECT_EQ(tick.file(), dir.Path() / "sounds" / "sfx_tick.wav");
    EXPECT_FLOAT_EQ(engine::AudioClip("mfx_home").length(), 2.f);

    engine::AudioClips::Register("sfx_silent", 2.5f);
    EXPECT_FLOAT_EQ(engine::AudioClip("sfx_silent").length(), 2.5f);
    EXPECT_TRUE(engine::AudioClip("sfx_silent").file().empty()) << "a logical clip needs no file";

    // An unknown name tests as false and has length 0.
    EXPECT_FALSE(engine::AudioClips::Get("sfx_unknown"));
    EXPECT_EQ(engine::AudioClip("sfx_unknown").length(), 0.f);
}

TEST_F(AudioClipsTest, AClipSeesTheRegistryChange) {
    // Made before its name is registered. The length is looked up when asked for, so this same
    // clip follows a registration, a replacement and the clearing.
    const engine::AudioClip clip("sfx_win");
    engine::AudioClips::Register("sfx_win", 1.f);
    EXPECT_FLOAT_EQ(clip.length(), 1.f);
    engine::AudioClips::Register("sfx_win", 3.f);
    EXPECT_FLOAT_EQ(clip.length(), 3.f);
    engine::AudioClips::Clear();
    EXPECT_EQ(clip.length(), 0.f);
}

TEST_F(AudioClipsTest, NamesThatLeaveTheSoundsFolderAreNeverLookedUp) {
    // This file and inner.wav really exist, so a lookup that followed the path would find them.
    WriteWav(dir.Path() / "outside.wav", 22050, 1, 22050);
    std::filesystem::create_directories(dir.Path() / "sounds" / "sub");
    WriteWav(dir.Path() / "sounds" / "sub" / "inner.wav", 22050, 1, 22050);
    for (const char* name : {"../outside", "sub/inner", "/tmp/x", "..", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::AudioClips::Has(name));
    }
}

// Every clip the game names ships as a sound of the listed length.
TEST(ShippedClipsTest, EveryListedClipHasItsSoundFile) {
    const zorv::test::ContentRoot content;
    engine::AudioClips::Clear();
    std::ifstream in(std::filesystem::path(ZORV_CONTENT_DIR) / "sounds" / "clips.json");
    ASSERT_TRUE(in) << "content/sounds/clips.json";
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterators point into this string, so it needs a name and must outlive the loop.
    const std::string json = text.str();
    // Picks pairs of a lower-case name and a number out of the JSON. The delimiter re is needed
    // because the pattern itself contains a bracket followed by a quote, which would end a plain
    // raw string.
    const std::regex entry(R"re("([a-z_]+)"\s*:\s*([0-9.]+))re");
    int count = 0;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        const float listed = std::stof((*it)[2]);
        SCOPED_TRACE(name);
        const engine::AudioClip clip = engine::AudioClips::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip.file().extension(), ".wav");
        EXPECT_NEAR(clip.length(), listed, 1e-3f);
        ++count;
    }
    // Without a minimum, a list in which the pattern matches nothing would pass unchecked.
    EXPECT_GE(count, 23);
    engine::AudioClips::Clear();
}

}  // namespace
