#include "game/ads/AdsDetectRussia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/sdk/Services.h"
#include "game/ads/AdsManager.h"
#include "game/save/GameModels.h"
#include "game/save/ZorvSave.h"
#include "tests/support/FreshSave.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

std::string StoredCode() {
    const auto& code = GameModels::GetData().CountryCode;
    return code ? *code : std::string();
}

// The region check of a start, against a geolocation service on the loopback interface. The
// ads facade shares the object, as in the game, and the simulated services answer it.
class AdsDetectRussiaTest : public ::testing::Test {
protected:
    AdsDetectRussiaTest() {
        zorv::test::FreshSave(3);
        server.Get("/json", [this](const httplib::Request&, httplib::Response& r) { reply(r); });
        server.http.set_keep_alive_max_count(1);  // one request per connection: no wait at the end
        server.Start();
        engine.AddSystem(net);
        engine::sdk::Services::Install(services.View());
        engine.AddSystem(services);
    }
    ~AdsDetectRussiaTest() override {
        unsetenv("ZORV_GEOLOCATION_URL");
        engine.RemoveSystem(services);
        engine.RemoveSystem(net);
        engine::sdk::Services::Install({});
    }

    // One start of the game: the check's object comes up with the endpoint `path` of the server.
    void Start(const std::string& path = "/json") {
        setenv("ZORV_GEOLOCATION_URL", server.Url(path).c_str(), 1);
        object = &engine::GameObject::Create("Services");
        object->AddComponent<AdsManager>();
        object->AddComponent<AdsDetectRussia>();
    }
    // Frames until `done` or `seconds` of wall time; counts the frames run.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Tick(1.f / 60.f);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Until the one request was answered, or failed, and a few frames more.
    void RunUntilAnswered(engine::LogCapture& log, const std::string& line) {
        ASSERT_TRUE(RunUntil([&] { return log.Contains(line); })) << "never saw: " << line;
        for (int i = 0; i < 5; ++i) engine.Tick(1.f / 60.f);
    }

    engine::Engine engine;
    engine::net::WebRequestSystem net;
    engine::sdk::SimulatedServices services;
    zorv::test::LoopbackServer server;
    std::function<void(httplib::Response&)> reply = [](httplib::Response& r) {
        r.set_content(R"({"status":"success","country":"Germany","countryCode":"DE"})", "application/json");
    };
    engine::GameObject* object = nullptr;
    int frames = 0;
};

TEST_F(AdsDetectRussiaTest, AGoodReplyIsStoredAndTheNextStartAsksNoMore) {
    engine::LogCapture log;
    Start();
    RunUntilAnswered(log, "DE");
    EXPECT_EQ(StoredCode(), "DE");
    EXPECT_FALSE(AdsDetectRussia::IsRussia());
    ASSERT_EQ(server.SeenRequests().size(), 1u);
    EXPECT_EQ(server.SeenRequests()[0].method, "GET");
    EXPECT_EQ(server.SeenRequests()[0].target, "/json") << "a plain GET without parameters";

    engine::DestroyImmediate(*object);
    Start();
    for (int i = 0; i < 60; ++i) engine.Tick(1.f / 60.f);
    EXPECT_EQ(server.SeenRequests().size(), 1u) << "the country is asked once per install";
}

TEST_F(AdsDetectRussiaTest, TheRegionsCodeInLowerCaseCountsAndSwitchesItsAdvertisements) {
    reply = [](httplib::Response& r) { r.set_content(R"({"countryCode":"ru"})", "application/json"); };
    engine::LogCapture log;
    Start();
    RunUntilAnswered(log, "ru");
    EXPECT_EQ(StoredCode(), "ru");
    EXPECT_TRUE(AdsDetectRussia::IsRussia());
    // The SDK had reported itself initialised before the answer came: the region's step waits
    // for the next start. Then, once the SDK is initialised, the banner and the medium rectangle
    // are set up and the mediation app-open advertisement is asked for; every resume shows it.
    for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);
    EXPECT_FALSE(services.ads().ShowingFormat().has_value());
    engine::DestroyImmediate(*object);
    Start();
    ASSERT_TRUE(RunUntil([&] { return AdsManager::Instance().IsVideoAvailable(); }, 10s));
    ASSERT_TRUE(services.ads().IsReady(engine::sdk::AdFormat::AppOpen, AdsManager::Instance().AdOpenId));
    EXPECT_FALSE(services.ads().ShowingFormat().has_value());
    EXPECT_EQ(server.SeenRequests().size(), 1u);
    engine.BroadcastApplicationPause(true);
    engine.BroadcastApplicationPause(false);
    EXPECT_EQ(services.ads().ShowingFormat(), engine::sdk::AdFormat::AppOpen);
}

TEST(AdsDetectRussiaCodes, OnlyTheExactCodesCount) {
    zorv::test::FreshSave(3);
    struct Case {
        const char* code;
        bool region;
    } cases[] = {{"RU", true}, {"ru", true}, {"Ru", false}, {"rU", false}, {"DE", false}, {"", false}, {" RU", false}};
    for (const Case& c : cases) {
        GameModels::SetCountryCode(c.code);
        EXPECT_EQ(AdsDetectRussia::IsRussia(), c.region) << '"' << c.code << '"';
    }
}

// Replies that are no answer leave the code unknown (the next start asks again) and the game
// running; each one's error message goes to the debug log.
TEST_F(AdsDetectRussiaTest, RepliesThatAreNoAnswerStoreNothing) {
    struct Case {
        const char* name;
        std::function<void(httplib::Response&)> reply;
    } cases[] = {
        {"malformed JSON", [](httplib::Response& r) { r.set_content(R"({"countryCode":)", "application/json"); }},
        {"a JSON array", [](httplib::Response& r) { r.set_content(R"([{"countryCode":"RU"}])", "application/json"); }},
        {"a code of another type", [](httplib::Response& r) { r.set_content(R"({"countryCode":7})", "text/plain"); }},
        {"an error page",
         [](httplib::Response& r) {
             r.status = 503;
             r.set_content("<html>busy</html>", "text/html");
         }},
        {"a 10 MB body",
         [](httplib::Response& r) {
             r.set_content(R"({"countryCode":"RU","pad":")" + std::string(10 << 20, 'x') + R"("})", "application/json");
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        zorv::test::FreshSave(3);
        reply = c.reply;
        const std::size_t asked = server.SeenRequests().size();
        engine::LogCapture log;
        Start();
        ASSERT_TRUE(RunUntil([&] { return server.SeenRequests().size() > asked && !log.Lines().empty(); }));
        for (int i = 0; i < 30; ++i) engine.Tick(1.f / 60.f);
        EXPECT_EQ(StoredCode(), "");
        EXPECT_FALSE(AdsDetectRussia::IsRussia());
        engine::DestroyImmediate(*object);
        engine.Tick(1.f / 60.f);
    }
}

TEST_F(AdsDetectRussiaTest, ARefusedConnectionStoresNothingAndTheNextStartAsksAgain) {
    engine::LogCapture log;
    setenv("ZORV_GEOLOCATION_URL", "http://127.0.0.1:1/json", 1);
    object = &engine::GameObject::Create("Services");
    object->AddComponent<AdsDetectRussia>();
    ASSERT_TRUE(RunUntil([&] { return !log.Lines().empty(); }));
    EXPECT_EQ(StoredCode(), "");

    engine::DestroyImmediate(*object);
    Start();
    RunUntilAnswered(log, "DE");
    EXPECT_EQ(StoredCode(), "DE");
}

TEST_F(AdsDetectRussiaTest, ASlowReplyTimesOutWhileTheFramesGoOn) {
    reply = [this](httplib::Response& r) {
        server.Linger(15s);
        r.set_content(R"({"countryCode":"RU"})", "application/json");
    };
    engine::LogCapture log;
    Start();
    // the check gives up after its timeout; the game's frames keep running all the while
    ASSERT_TRUE(RunUntil([&] { return log.Contains("imeout") || log.Contains("timed out"); }, 14s));
    EXPECT_GT(frames, 100);
    EXPECT_EQ(StoredCode(), "");
}

TEST_F(AdsDetectRussiaTest, AnEmptyEndpointTurnsTheCheckOff) {
    setenv("ZORV_GEOLOCATION_URL", "", 1);
    engine::LogCapture log;
    object = &engine::GameObject::Create("Services");
    object->AddComponent<AdsDetectRussia>();
    for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60.f);
    EXPECT_TRUE(log.Contains("no geolocation endpoint"));
    EXPECT_TRUE(server.SeenRequests().empty());
}

}  // namespace
