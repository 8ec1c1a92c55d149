/*
 * Exercises the HTTP client end to end against a loopback server, with requests carried by a web
 * request system that the engine ticks. Run starts an operation, checks that no callback came from
 * inside it, then ticks until the answer is recorded in a Replies. What was sent is read back from
 * the server's list of seen requests, and what failed from the recorded error, status and timeout
 * flag.
 */
#include "game/foundation/HTTPClientMain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/support/LoopbackServer.h"

namespace ZorvGame {
namespace {

using namespace std::chrono_literals;

// What the callbacks of one operation saw.
struct Replies {
    int calls = 0;
    std::string text;
    std::string error;
    long status = 0;
    bool timedOut = false;
};

struct HTTPClientMainTest : ::testing::Test {
    HTTPClientMainTest() {
        server.Get("/geo", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"countryCode":"FR"})", "application/json");
        });
        server.Post("/score",
                    [](const httplib::Request&, httplib::Response& r) { r.set_content("saved", "text/plain"); });
        server.Get("/gone", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        // Lingers far beyond the 300 ms of the timeout case, and long enough to be in flight still
        // when the unloading test changes scene.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            server.Linger(5s);
            r.set_content("late", "text/plain");
        });
        // Four times the 1024 bytes that the size limit case allows.
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Start();
        engine.AddSystem(net);
    }

    // Runs frames until `done` holds; the bound only stops a hung test.
    bool TickUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // Engine time moves by a sixtieth of a second a frame, while the transfer needs real
            // time, which the sleep below gives it without spinning.
            engine.Tick(1.f / 60.f);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // A callback that records into `replies`.
    static HTTPCallback Into(const std::shared_ptr<Replies>& replies) {
        // The record is shared by value, so a callback arriving after the caller's own pointer is
        // gone still writes to live memory.
        return [replies](const HTTPResponseCallback& response) {
            ++replies->calls;
            replies->text = response.text();
            replies->error = response.data->error();
            replies->status = response.data->status();
            replies->timedOut = response.data->timedOut();
        };
    }

    // Starts one operation, checks it returned before calling back, and runs frames until the
    // callback ran and a few more, to catch a second call.
    Replies Run(const std::function<void(HTTPClientMain&, HTTPCallback)>& operation) {
        auto replies = std::make_shared<Replies>();
        operation(HTTPClientMain::Instance(), Into(replies));
        EXPECT_EQ(replies->calls, 0) << "the callback never runs inside the operation";
        EXPECT_TRUE(TickUntil([&] { return replies->calls > 0; }));
        engine.RunFrames(3);
        return *replies;
    }

    // Members are destroyed in reverse: the engine goes first, then the system added to it, then
    // the server the transfers talk to.
    zorv::test::LoopbackServer server;
    engine::net::WebRequestSystem net;
    engine::Engine engine;
};

TEST_F(HTTPClientMainTest, GetSendsTheParametersInOrderAndHandsBackTheText) {
    const Replies got = Run([&](HTTPClientMain& client, HTTPCallback cb) {
        // b comes before a to show that the pairs are not sorted. In the third value & becomes
        // %26, = becomes %3D, the space %20 and the two bytes of é %C3%A9, so it cannot split into
        // further parameters.
        client.GET(server.Url("/geo"), {{"b", "2"}, {"a", "1"}, {"q", "x&y=z \xC3\xA9"}}, std::move(cb));
    });
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.text, R"({"countryCode":"FR"})");
    EXPECT_EQ(got.status, 200);
    Run([&](HTTPClientMain& client, HTTPCallback cb) { client.GETFullUrl(server.Url("/geo"), {}, std::move(cb)); });
    Run([&](HTTPClientMain& client, HTTPCallback cb) { client.GETFullUrl(server.Url("/geo"), std::move(cb)); });
    // Each Run waits for its answer, so the requests are listed in the order of the calls.
    const auto seen = server.SeenRequests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].target, "/geo?b=2&a=1&q=x%26y%3Dz%20%C3%A9");
    EXPECT_EQ(seen[1].target, "/geo?") << "an empty dictionary still adds the question mark";
    EXPECT_EQ(seen[2].target, "/geo") << "the full URL as it was passed";
}

TEST_F(HTTPClientMainTest, PostSendsOneFieldPerPairAndLogsOnlyTheKeys) {
    engine::LogCapture log;
    const HTTPData::Dictionary data{{"name", "Ann Lee"}, {"token", "s3cr3t-value"}};
    const Replies got =
        Run([&](HTTPClientMain& client, HTTPCallback cb) { client.POST(server.Url("/score"), &data, std::move(cb)); });
    EXPECT_EQ(got.text, "saved");
    Run([&](HTTPClientMain& client, HTTPCallback cb) {
        client.POSTFullUrl(server.Url("/score"), nullptr, std::move(cb));
    });
    const auto seen = server.SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "name=Ann%20Lee&token=s3cr3t-value");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "") << "null data sends an empty form";
    // The log gives the length of a value in place of its text: Ann Lee is 7 characters.
    EXPECT_TRUE(log.Contains(R"(POST parameters: {"name": <7 chars>, "token": <12 chars>})"));
    EXPECT_TRUE(log.Contains("POST parameters: null"));
    EXPECT_FALSE(log.Contains("s3cr3t")) << "values never reach the log";
}

TEST_F(HTTPClientMainTest, AnErrorStatusHandsBackItsPage) {
    const Replies got =
        Run([&](HTTPClientMain& client, HTTPCallback cb) { client.GETFullUrl(server.Url("/gone"), std::move(cb)); });
    // A 404 is an answer that arrived, so the text is the server's page and error stays empty;
    // error is for transfers that failed.
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.text, "no such page");
    EXPECT_EQ(got.error, "");
}

TEST_F(HTTPClientMainTest, AFailedRequestCallsBackOnceWithEmptyText) {
    struct Case {
        const char* name;
        std::string url;
        long timeoutMs;
        std::size_t maxReplyBytes;
        bool timedOut;
    };
    const Case cases[] = {
        {"unreachable host", "http://127.0.0.1:1/geo", 30000, 1 << 20, false},
        {"slower than the timeout", server.Url("/slow"), 300, 1 << 20, true},
        {"reply over the size limit", server.Url("/big"), 30000, 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run uses this same instance, and the limits stay on it from case to case, so both are
        // set afresh each time.
        HTTPClientMain::Instance().Limits.timeoutMs = c.timeoutMs;
        HTTPClientMain::Instance().Limits.maxReplyBytes = c.maxReplyBytes;
        const Replies got =
            Run([&](HTTPClientMain& client, HTTPCallback cb) { client.GETFullUrl(c.url, std::move(cb)); });
        EXPECT_EQ(got.calls, 1);
        EXPECT_EQ(got.text, "");
        EXPECT_NE(got.error, "");
        EXPECT_EQ(got.timedOut, c.timedOut);
    }
}

TEST_F(HTTPClientMainTest, UnloadingTheSceneWithARequestInFlightCallsNothingAndEndsTheTransfer) {
    engine.RegisterScene("Next", [] {});
    auto replies = std::make_shared<Replies>();
    HTTPClientMain::Instance().GETFullUrl(server.Url("/slow"), Into(replies));
    engine.RunFrames(2);
    // Confirms that there is a transfer to abort; otherwise the zero further down would prove
    // nothing.
    ASSERT_EQ(net.InFlight(), 1u);
    engine.LoadScene("Next");
    engine.RunFrames(2);
    // Asks HasInstance because Instance would create a new client.
    EXPECT_FALSE(HTTPClientMain::HasInstance());
    EXPECT_EQ(net.InFlight(), 0u) << "the client's going aborts its request";
    EXPECT_EQ(replies->calls, 0);
}

TEST_F(HTTPClientMainTest, WithoutAWebRequestSystemTheCallbackStillComesOnALaterFrame) {
    // With nothing to carry the request the client must report the failure itself, and still not
    // from inside the call.
    engine.RemoveSystem(net);
    auto replies = std::make_shared<Replies>();
    HTTPClientMain::Instance().GETFullUrl(server.Url("/geo"), Into(replies));
    EXPECT_EQ(replies->calls, 0);
    engine.RunFrames(2);
    EXPECT_EQ(replies->calls, 1);
    EXPECT_EQ(replies->text, "");
    EXPECT_NE(replies->error, "");
    EXPECT_TRUE(server.SeenRequests().empty());
}

}  // namespace
}  // namespace ZorvGame
