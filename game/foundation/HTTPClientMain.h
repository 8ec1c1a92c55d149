#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "game/foundation/HTTPData.h"
#include "game/foundation/HTTPResponseCallback.h"
#include "game/foundation/SingletonGame.h"

namespace ZorvGame {

// Called once with the finished request, successful or not; an empty function is no callback.
using HTTPCallback = std::function<void(const HTTPResponseCallback&)>;

// The game's web requests. Each operation starts a routine on this component and returns at
// once; the routine sends the request through the engine's web request system and, when it is
// done, calls the callback from the frame (never from inside the operation), on the main
// thread. Destroying the client (the scene unloads) stops its routines and aborts their
// requests: no callback runs after that. A callback that keeps other objects should hold them
// by engine::Ref, as the client does not know them.
class HTTPClientMain : public Pellan::SingletonGame<HTTPClientMain> {
public:
    // Limits of every request this client sends.
    engine::net::WebRequestLimits Limits;

    // GET of `urlPost` + HTTPData::GenerateURL(data).
    void GET(const std::string& urlPost, const HTTPData::Dictionary& data, HTTPCallback callback);
    void GETFullUrl(const std::string& urlPost, const HTTPData::Dictionary& data, HTTPCallback callback);
    // GET of `urlPost` exactly as passed.
    void GETFullUrl(const std::string& urlPost, HTTPCallback callback);
    // POST of a URL-encoded form to `urlPost`, one field per pair of `data` in its order; with
    // `data` null the form is empty. The parameters go to the debug log first, values replaced
    // by their lengths (they may be secrets).
    void POST(const std::string& urlPost, const HTTPData::Dictionary* data, HTTPCallback callback);
    void POSTFullUrl(const std::string& urlPost, const HTTPData::Dictionary* data, HTTPCallback callback);

private:
    static engine::Routine Request(std::shared_ptr<engine::net::WebRequest> request, HTTPCallback callback);
};

}  // namespace ZorvGame
