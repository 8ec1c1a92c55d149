/*
 * Runs web requests against a server on the local machine and checks what their completions see
 * and how often they run. Send() only hands a request over; Poll(), called here in a loop as a
 * game would call it once a frame, moves transfers on and runs completions. Send() and Run() of
 * the fixture copy what the completion saw into an Outcome, so the tests can compare it
 * afterwards. A completion runs once for a reply or a failure, and not at all after an abort, the
 * loss of its owner or the end of the system.
 */
#include "engine/net/WebRequestSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/UrlEncoding.h"
#include "tests/support/LoopbackServer.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;

// What a completion saw, and how often it ran.
struct Outcome {
    int calls = 0;
    bool done = false;
    std::string error;
    std::string text;
    long status = 0;
    bool timedOut = false;
};

// Members are destroyed in reverse order, so `net` ends its transfers while the server still
// exists. It sits in a unique_ptr so that a test can also destroy it early.
struct WebRequests : ::testing::Test {
    WebRequests() {
        server.Get("/hello",
                   [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
        server.Get("/gone", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("<h1>not here</h1>", "text/html");
        });
        server.Post("/form", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        // Asks for a 5 s delay, far beyond the 300 ms timeout used below, which leaves time to
        // abort the request or destroy the system while it is in flight.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            server.Linger(5s);
            r.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(2048, 'x'), "text/plain");
        });
        // no length announced: the limit is found while the body comes
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string part(512, 'y');
                // Four parts of 512 bytes make 2048. A limit of 1024 is passed with the third
                // part, when two have already been taken in.
                for (int i = 0; i < 4; ++i) sink.write(part.data(), part.size());
                sink.done();
                return true;
            });
        });
        server.Get("/to-hello", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
        // Comes after the last route, so no request can arrive while routes are still being added.
        server.Start();
    }

    // Polls as frames would, until `done` holds; the bound only stops a hung test.
    bool PollUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        // The condition is checked before polling, so one that already holds returns true without
        // another Poll(). The 1 ms sleep keeps the loop from spinning while the server's reply is
        // on its way.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            net->Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::shared_ptr<Outcome> Send(std::shared_ptr<WebRequest> request) {
        // Shared between the test and the completion, so it stays valid whichever of the two lets
        // go last.
        auto outcome = std::make_shared<Outcome>();
        net->Send(std::move(request), [outcome](const WebRequest& r) {
            ++outcome->calls;
            outcome->done = r.done();
            outcome->error = r.error();
            outcome->text = r.text();
            outcome->status = r.status();
            outcome->timedOut = r.timedOut();
        });
        EXPECT_EQ(outcome->calls, 0) << "a completion never runs inside Send";
        return outcome;
    }

    // Runs `request` to its completion, then a few more polls to catch a second call.
    Outcome Run(std::shared_ptr<WebRequest> request) {
        auto outcome = Send(std::move(request));
        EXPECT_TRUE(PollUntil([&] { return outcome->calls > 0; }));
        for (int i = 0; i < 5; ++i) net->Poll();
        EXPECT_EQ(net->InFlight(), 0u);
        return *outcome;
    }

    zorv::test::LoopbackServer server;
    std::unique_ptr<WebRequestSystem> net = std::make_unique<WebRequestSystem>();
};

TEST_F(WebRequests, AGetHandsBackStatusAndBodyOnce) {
    const Outcome got = Run(WebRequest::Get(server.Url("/hello")));
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(got.done);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.text, "hello");
}

TEST_F(WebRequests, TheQueryArrivesAsEncodedInItsOrder) {
    // The names are not in alphabetical order, so sorting would show. The é is two bytes in UTF-8
    // and arrives as two escapes.
    const FormFields pairs{{"z", "1"}, {"a&b", "c=d"}, {"two words", "\xC3\xA9"}};
    Run(WebRequest::Get(server.Url("/hello?") + EncodePairs(pairs)));
    ASSERT_EQ(server.SeenRequests().size(), 1u);
    EXPECT_EQ(server.SeenRequests()[0].target, "/hello?z=1&a%26b=c%3Dd&two%20words=%C3%A9");
}

TEST_F(WebRequests, APostSendsTheFormFieldsInOrder) {
    const Outcome got = Run(WebRequest::PostForm(server.Url("/form"), {{"b", "2"}, {"a", "x y&z"}}));
    EXPECT_EQ(got.text, "ok");
    Run(WebRequest::PostForm(server.Url("/form"), {}));
    const auto seen = server.SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "b=2&a=x%20y%26z");
    EXPECT_EQ(seen[1].method, "POST") << "an empty form is still a POST";
    EXPECT_EQ(seen[1].body, "");
}

TEST_F(WebRequests, AnErrorStatusIsAReplyWithItsPage) {
    const Outcome got = Run(WebRequest::Get(server.Url("/gone")));
    // `error` is for transfers that failed. A 404 is a complete reply, so it has an empty error
    // and is told apart by its status.
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.text, "<h1>not here</h1>");
}

TEST_F(WebRequests, ARedirectOverHttpIsFollowed) {
    const Outcome got = Run(WebRequest::Get(server.Url("/to-hello")));
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.text, "hello");
}

// Every failure ends in one completion with an error, no body and no second call.
TEST_F(WebRequests, EachFailureCallsBackOnceWithAnErrorAndNoBody) {
    WebRequestLimits quick;
    quick.timeoutMs = 300;
    WebRequestLimits small;
    small.maxReplyBytes = 1024;
    struct Case {
        const char* name;
        std::string url;
        WebRequestLimits limits;
        const char* errorPart;  // "" when the text depends on the machine
        // Empty where both answers are allowed: an unknown host may fail at once or run into the
        // timeout. The check below is then skipped.
        std::optional<bool> timedOut;
    };
    // The two replies over the limit expect the same text, whether the size was announced or found
    // out on the way. The file URL is refused both as a redirect target and when asked for
    // directly.
    const Case cases[] = {
        {"refused port", "http://127.0.0.1:1/", {}, "Couldn't connect", false},
        // the name cannot resolve; on a machine whose resolver hangs, the timeout ends it
        {"unknown host", "http://no-such-host.invalid/", quick, "", std::nullopt},
        {"slower than the timeout", server.Url("/slow"), quick, "Timeout", true},
        {"announced length over the limit", server.Url("/big"), small, "reply larger than 1024 bytes", false},
        {"chunked body over the limit", server.Url("/big-chunked"), small, "reply larger than 1024 bytes", false},
        {"redirect to a file", server.Url("/to-file"), {}, "Unsupported protocol", false},
        {"endless redirects", server.Url("/loop"), {}, "redirects", false},
        {"not a web URL", "file:///etc/hostname", {}, "Unsupported protocol", false},
        {"malformed URL", "http://[::1", {}, "URL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome got = Run(WebRequest::Get(c.url, c.limits));
        EXPECT_EQ(got.calls, 1);
        EXPECT_TRUE(got.done);
        EXPECT_NE(got.error, "");
        // Searching for "" succeeds at position 0, so for the unknown host this passes with any
        // text; the line before still demands that there is one.
        EXPECT_NE(got.error.find(c.errorPart), std::string::npos) << got.error;
        EXPECT_EQ(got.text, "");
        if (c.timedOut) {
            EXPECT_EQ(got.timedOut, *c.timedOut);
        }
    }
}

TEST_F(WebRequests, AnAbortedRequestIsDoneAndNeverCallsBack) {
    auto request = WebRequest::Get(server.Url("/slow"));
    auto outcome = Send(request);
    net->Poll();
    request->Abort();
    // Abort() takes effect at once, before the next Poll(). That Poll() then clears the transfer
    // from the count of those in flight.
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "aborted");
    net->Poll();
    EXPECT_EQ(net->InFlight(), 0u);
    EXPECT_EQ(outcome->calls, 0);
}

TEST_F(WebRequests, AGoneOwnerIsNotCalledBack) {
    int calls = 0;
    // Any shared object can be an owner; its value does not matter, only whether it is still
    // alive.
    auto owner = std::make_shared<char>(0);
    auto request = WebRequest::Get(server.Url("/hello"));
    net->Send(owner, request, [&calls](const WebRequest&) { ++calls; });
    owner.reset();
    // Waits on the request itself, since the completion is expected never to run and `calls` would
    // stay 0.
    ASSERT_TRUE(PollUntil([&] { return request->done(); }));
    EXPECT_EQ(request->text(), "hello") << "the request itself still finishes";
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequests, DestroyingTheSystemEndsTheTransfersInFlightWithoutCallingBack) {
    auto request = WebRequest::Get(server.Url("/slow"));
    auto outcome = Send(request);
    net->Poll();
    // After this `net` is null and nothing can be polled, so the request has to be done, with an
    // error, by the time the destructor returns.
    net.reset();
    EXPECT_TRUE(request->done());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(outcome->calls, 0);
}

TEST_F(WebRequests, ACompletionThatThrowsLeavesTheOthersTheirCall) {
    LogCapture log;
    net->Send(WebRequest::Get(server.Url("/hello")), [](const WebRequest&) { throw std::runtime_error("boom"); });
    auto second = Send(WebRequest::Get(server.Url("/hello")));
    // Waits for both transfers to leave, so the one whose completion threw must not stay counted
    // as in flight.
    ASSERT_TRUE(PollUntil([&] { return net->InFlight() == 0; }));
    EXPECT_EQ(second->calls, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(WebRequests, ARequestIsSentOnlyOnce) {
    LogCapture log;
    auto request = WebRequest::Get(server.Url("/hello"));
    int calls = 0;
    net->Send(request, [&calls](const WebRequest&) { ++calls; });
    // The same request object again: this Send is refused with one logged error. Both completions
    // add to the same counter, so a total of 1 covers either of them running by mistake.
    net->Send(request, [&calls](const WebRequest&) { ++calls; });
    ASSERT_TRUE(PollUntil([&] { return calls > 0; }));
    for (int i = 0; i < 5; ++i) net->Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.SeenRequests().size(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine::net
