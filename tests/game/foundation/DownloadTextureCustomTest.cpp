/*
 * Downloads pictures from a local HTTP server through the engine's web requests and checks the
 * texture that the callback receives. The fixture serves one good and two bad bodies, and its
 * Download helper ticks the engine until the callback has run. A good picture must arrive pixel
 * for pixel, and a failure must give the 4x4 placeholder. The last test hands altered picture data
 * straight to Decode, without a server.
 */
#include "game/foundation/DownloadTextureCustom.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequestSystem.h"
#include "game/foundation/MonoBase.h"
#include "tests/support/LoopbackServer.h"

namespace ZorvGame {
namespace {

using namespace std::chrono_literals;

// A 3 x 2 PNG whose every pixel differs, so a mix-up of rows or channels shows.
std::vector<std::uint8_t> SourcePixels() {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 6; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 40);
        // Pixel 2, for example, is (80, 175, 2, 200).
        rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i), 200});
    }
    return rgba;
}

std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string out;
    // The writer hands its output to the callback, which appends it, so it does not matter how
    // many pieces it comes in. The last argument is the row length in bytes, four per pixel.
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// A real 3 x 2 PNG whose header claims another size (width and height sit in IHDR, bytes 16-23).
std::string Claiming(std::uint32_t width, std::uint32_t height) {
    std::string png = Png(3, 2, SourcePixels());
    for (const auto& [offset, value] : {std::pair{16, width}, std::pair{20, height}}) {
        // PNG stores numbers with the highest byte first, so 8192 is written as 00 00 20 00. The
        // header's checksum is not updated to match.
        for (int i = 0; i < 4; ++i) png[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    }
    return png;
}

struct DownloadTextureCustomTest : ::testing::Test {
    DownloadTextureCustomTest() {
        for (const auto& [path, body] : {std::pair<std::string, std::string>{"/pic.png", Png(3, 2, SourcePixels())},
                                         {"/corrupt.png", "\x89PNG but not really an image"},
                                         {"/huge.png", Claiming(100000, 100000)}}) {
            // The body is copied into the handler, because the list it comes from is gone by the
            // time a request arrives.
            server.Get(path, [content = body](const httplib::Request&, httplib::Response& r) {
                r.set_content(content, "image/png");
            });
        }
        server.Start();
        engine.AddSystem(net);
    }

    // Starts a download on a component and runs frames until its callback ran.
    std::optional<TexturePixels> Download(const std::string& url) {
        // Starts out empty, so a callback that never ran is told apart from one that delivered the
        // placeholder.
        auto got = std::make_shared<std::optional<TexturePixels>>();
        int calls = 0;
        auto& viewer = engine::GameObject::Create("viewer").AddComponent<Pellan::MonoBase>();
        viewer.StartRoutine(DownloadTextureCustom::Download(url, [got, &calls](const TexturePixels& texture) {
            ++calls;
            *got = texture;
        }));
        // The callback must not run inside StartRoutine, before a single frame has been ticked.
        EXPECT_EQ(calls, 0);
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (calls == 0 && std::chrono::steady_clock::now() < until) {
            engine.Tick(1.f / 60.f);
            // The answer needs real time to arrive, whatever time the ticks simulate, so the loop
            // pauses briefly and gives up after 20 seconds.
            std::this_thread::sleep_for(1ms);
        }
        // A few more frames would bring out a callback that runs twice.
        engine.RunFrames(3);
        EXPECT_EQ(calls, 1);
        return *got;
    }

    // Members are destroyed in reverse order, so the engine goes before the web request system it
    // was given, and the server goes last.
    zorv::test::LoopbackServer server;
    engine::net::WebRequestSystem net;
    engine::Engine engine;
};

TEST_F(DownloadTextureCustomTest, TheTextureTakesTheImagesSizeAndPixels) {
    const std::optional<TexturePixels> texture = Download(server.Url("/pic.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_FALSE(texture->mipmaps);
    EXPECT_EQ(texture->rgba, SourcePixels());
}

TEST_F(DownloadTextureCustomTest, AFailureHandsBackThePlaceholder) {
    // The first two arrive but cannot be used as pictures. The third has no handler, so the server
    // answers with an error.
    for (const std::string path : {"/corrupt.png", "/huge.png", "/missing.png"}) {
        SCOPED_TRACE(path);
        const std::optional<TexturePixels> texture = Download(server.Url(path));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 4);
        EXPECT_EQ(texture->height, 4);
        EXPECT_EQ(texture->rgba, TexturePixels::Placeholder().rgba);
    }
    // Here no server answers at all, which must end in the placeholder just as a bad answer does.
    const std::optional<TexturePixels> unreachable = Download("http://127.0.0.1:1/pic.png");
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->width, 4);
}

// The header is read before any pixel: a claimed size over the limit is refused without the
// allocation it asks for, whether the decoder or the limit refuses it first.
TEST(DownloadTextureCustomDecode, RefusesAClaimedSizeOverTheLimitBeforeDecoding) {
    struct Case {
        std::uint32_t width, height;
        const char* error;
    };
    // 4096x4097 is a single row over the limit and shows that height is checked as well as width.
    // The largest size expects a different message, as it is refused as no image.
    for (const Case& c : {Case{8192, 8192, "image of 8192x8192 is over 4096x4096"},
                          Case{4096, 4097, "image of 4096x4097 is over 4096x4096"}, Case{100000, 100000, "no image"}}) {
        // Starting from the 4x4 placeholder makes a texture overwritten by a failed decode visible
        // in its width.
        TexturePixels texture = TexturePixels::Placeholder();
        std::string error;
        EXPECT_FALSE(DownloadTextureCustom::Decode(Claiming(c.width, c.height), texture, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(texture.width, 4) << "the texture is left as it was";
    }
}

}  // namespace
}  // namespace ZorvGame
