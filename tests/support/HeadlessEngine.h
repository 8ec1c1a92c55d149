#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessHost.h"

namespace zorv::test {

namespace detail {
// Holds the host as a base that comes before the engine, so it is made first and goes last.
struct HostBeforeEngine {
    explicit HostBeforeEngine(const engine::HeadlessHostSettings& settings) : _host(settings) {}
    engine::HeadlessHost _host;
};
}  // namespace detail

// An engine on the headless host's systems, installed: the engine the simulator runs, for a
// test that would otherwise write `engine::Engine engine;`. Test programs that include it link
// engine_platform.
class HeadlessEngine : private detail::HostBeforeEngine, public engine::Engine {
public:
    explicit HeadlessEngine(const engine::HeadlessHostSettings& settings = {}) : HostBeforeEngine(settings) {
        _host.Install(*this);
    }
    engine::HeadlessHost& host() { return _host; }
};

}  // namespace zorv::test
