#pragma once

// engine/net: web requests over libcurl, with their completion on the main thread.
//
// A WebRequest is one GET of a URL or one POST of a URL-encoded form, with its limits (total and
// connect timeouts, the largest reply body, redirects: a few, to http and https only). The
// WebRequestSystem runs every request it was given on libcurl's multi interface: each frame it
// moves the transfers on without waiting (step 4, after Update) and hands each finished request
// to its completion, exactly once, successful or not, and never from inside the call that
// started it. Nothing here blocks a frame.
//
// The host adds one WebRequestSystem to its engine (engine/platform's system list); game code
// finds it with WebRequestSystem::Find(). Tests may own one and poll it themselves.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// Fields of a form, or pairs of a query, in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct WebRequestLimits {
    // The whole transfer, connecting and redirects included.
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
    // A longer reply body aborts the transfer with an error, and what came is dropped.
    std::size_t maxReplyBytes = std::size_t{1} << 20;
    int maxRedirects = 3;
};

class WebRequestSystem;

// One request and, once done, its outcome. Shared between whoever waits for it and the system
// that runs it; every member is read and written on the main thread only.
class WebRequest {
public:
    enum class Method { Get, Post };

    WebRequest(Method method, std::string url, std::string formBody, WebRequestLimits limits);

    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});
    // A POST of an application/x-www-form-urlencoded body made of `fields`, in their order.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const FormFields& fields,
                                                WebRequestLimits limits = {});

    Method method() const { return _method; }
    const std::string& url() const { return _url; }
    // The encoded form of a POST; empty for a GET.
    const std::string& formBody() const { return _formBody; }
    const WebRequestLimits& limits() const { return _limits; }

    // --- the outcome, once done ---
    bool done() const { return _done; }
    // Empty when the transfer completed, whatever the HTTP status (a 404 page is a reply).
    const std::string& error() const { return _error; }
    bool Succeeded() const { return _done && _error.empty(); }
    // The HTTP status of the last reply; 0 when none came.
    long status() const { return _status; }
    // The reply body; empty when the request failed.
    const std::string& text() const { return _text; }
    bool timedOut() const { return _timedOut; }

    // Stops the request: it is done at once with the error "aborted", its transfer ends at the
    // system's next poll and its completion is never called. Nothing once done.
    void Abort();
    bool IsAborted() const { return _aborted; }
    // Ends a request that could not be sent (no system to run it): done, with `error`.
    void Fail(std::string error);

private:
    friend class WebRequestSystem;
    void Finish(std::string error, long status, std::string text, bool timedOut);

    Method _method;
    std::string _url;
    std::string _formBody;
    WebRequestLimits _limits;
    bool _sent = false;
    bool _done = false;
    bool _aborted = false;
    bool _timedOut = false;
    long _status = 0;
    std::string _error;
    std::string _text;
};

// Aborts a request that is not done when the scope ends. A routine waiting for a request holds
// one, so the transfer stops with the routine (its component disabled or destroyed) and nothing
// is left to call back into what is gone.
class AbortOnExit {
public:
    explicit AbortOnExit(std::shared_ptr<WebRequest> request) : _request(std::move(request)) {}
    ~AbortOnExit() {
        if (_request) _request->Abort();
    }
    AbortOnExit(const AbortOnExit&) = delete;
    AbortOnExit& operator=(const AbortOnExit&) = delete;

private:
    std::shared_ptr<WebRequest> _request;
};

}  // namespace engine::net
