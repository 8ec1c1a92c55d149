#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorv::test {

// An HTTP server on 127.0.0.1 and a free port, on its own thread, for tests of real web
// requests. Register handlers with Get and Post before Start(); the server keeps every request
// they saw, before they answer it. Test programs that include it link cpp-httplib
// (PkgConfig::HTTPLIB).
class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string target;  // path and query exactly as they came
        std::string contentType;
        std::string body;
    };

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() = default;
    ~LoopbackServer() {
        _stopping = true;
        http.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Get(const std::string& pattern, Handler handler) { http.Get(pattern, Recorded(std::move(handler))); }
    void Post(const std::string& pattern, Handler handler) { http.Post(pattern, Recorded(std::move(handler))); }

    void Start() {
        _port = http.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Port() const { return _port; }

    std::vector<Seen> SeenRequests() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }

    // For a handler that holds its reply back: true once the test is over, so it lets go.
    bool Stopping() const { return _stopping; }
    // Waits up to `limit` or until the test is over (a slow reply that ends with the test).
    void Linger(std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!_stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    httplib::Server http;

private:
    Handler Recorded(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                _seen.push_back(
                    Seen{request.method, request.target, request.get_header_value("Content-Type"), request.body});
            }
            handler(request, response);
        };
    }

    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<Seen> _seen;
};

}  // namespace zorv::test
