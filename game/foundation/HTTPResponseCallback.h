#pragma once

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace ZorvGame {

// What a callback of HTTPClientMain receives: the finished request. The client neither tests
// the outcome nor retries; the callback looks at the text or at data->error() itself.
class HTTPResponseCallback {
public:
    explicit HTTPResponseCallback(std::shared_ptr<const engine::net::WebRequest> data) : data(std::move(data)) {}

    std::shared_ptr<const engine::net::WebRequest> data;

    // The reply body when the transfer completed, whatever the status (an error page is text
    // too); empty when it failed (no connection, timeout, a reply over the size limit).
    const std::string& text() const;
};

}  // namespace ZorvGame
