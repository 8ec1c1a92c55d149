#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"

namespace engine::net {

// Runs web requests on libcurl's multi interface, driven by the frame: each frame (step 4, after
// Update) it moves every transfer on without waiting and calls the completions of the finished
// ones, on the main thread. See WebRequest.h for what a request is.
//
// A completion runs exactly once per request sent, at a later poll than the Send (never inside
// it), for a success and for every failure (refused connection, unknown host, timeout, a reply
// over the size limit, a refused redirect) alike. It does not run for a request that was aborted,
// when the owner it was sent with is gone, or when the system is destroyed first (which ends
// every transfer in flight, marking its request done with an error).
class WebRequestSystem final : public EngineSystem {
public:
    using Completion = std::function<void(const WebRequest&)>;

    WebRequestSystem();
    ~WebRequestSystem() override;
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    // The system installed in the current engine; nullptr when there is no engine or none.
    static WebRequestSystem* Find();

    // Sends `request` through the current engine's system, for a caller that waits for
    // request->done(); with no system the request fails at once.
    static void SendWithCurrent(std::shared_ptr<WebRequest> request);

    // Starts `request`. A request is sent once: sending it again is refused with an error line,
    // and one already done (aborted, failed) is not sent and never calls back. `onDone` may be
    // empty for a caller that watches request->done() instead.
    void Send(std::shared_ptr<WebRequest> request, Completion onDone = {});
    // The same, with the completion skipped once `owner` (an engine object's token) expired.
    void Send(std::weak_ptr<void> owner, std::shared_ptr<WebRequest> request, Completion onDone);

    void AfterUpdate(float dt) override { Poll(); }
    // One step without waiting: what AfterUpdate does each frame.
    void Poll();

    // Requests sent and not yet handed back (aborted ones until the next poll).
    std::size_t InFlight() const { return _transfers.size(); }

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    void Add(std::shared_ptr<WebRequest> request, Completion onDone, std::weak_ptr<void> owner, bool owned);
    void Start(Transfer& transfer);
    void Remove(Transfer& transfer);
    void Complete(Transfer& transfer, int curlCode);

    std::unique_ptr<void, MultiDeleter> _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace engine::net
