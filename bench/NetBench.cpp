// The web request system's share of a frame: one poll with nothing in flight (every frame of a
// game that sends nothing), and with N requests waiting for replies that do not come (a
// loopback socket that takes connections and never answers).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <benchmark/benchmark.h>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"

namespace {

// Listens on 127.0.0.1 and never accepts: connections complete in the kernel's backlog and
// their requests wait for a reply.
class SilentListener {
public:
    SilentListener() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_fd, 256);
        socklen_t length = sizeof address;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(_fd); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _fd = -1;
    int _port = 0;
};

void BM_PollWithNothingInFlight(benchmark::State& state) {
    engine::net::WebRequestSystem net;
    for (auto _ : state) net.Poll();
}
BENCHMARK(BM_PollWithNothingInFlight);

void BM_PollWithRequestsWaiting(benchmark::State& state) {
    SilentListener listener;
    engine::net::WebRequestSystem net;
    engine::net::WebRequestLimits limits;
    limits.timeoutMs = 600000;
    for (int i = 0; i < state.range(0); ++i) net.Send(engine::net::WebRequest::Get(listener.Url(), limits));
    for (int i = 0; i < 100; ++i) net.Poll();  // connected and sent: from here on they only wait
    for (auto _ : state) net.Poll();
    if (net.InFlight() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("a request ended");
}
BENCHMARK(BM_PollWithRequestsWaiting)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
