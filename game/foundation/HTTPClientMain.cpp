/*
 * Builds GET and POST requests and runs each in a routine of its own. The public operations differ
 * only in how they make the request; all of them end in Request, which sends it, waits for it and
 * reports the result. Several requests can be under way at once, as each routine holds its own
 * request and callback.
 */
#include "game/foundation/HTTPClientMain.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/net/WebRequestSystem.h"

namespace ZorvGame {
namespace {

// The parameters as the debug log shows them: keys, and only the length of each value.
std::string Described(const HTTPData::Dictionary* data) {
    // Keeps a missing dictionary apart from an empty one, which comes out as "{}". A pair "id",
    // "42" is shown as {"id": <2 chars>}.
    if (!data) return "null";
    std::string out = "{";
    for (const auto& [key, value] : *data) {
        // The opening brace is already in `out`, so a length over 1 means an earlier pair was
        // written.
        if (out.size() > 1) out += ", ";
        out += "\"" + key + "\": <" + std::to_string(value.size()) + " chars>";
    }
    return out + "}";
}

}  // namespace

void HTTPClientMain::GET(const std::string& urlPost, const HTTPData::Dictionary& data, HTTPCallback callback) {
    StartRoutine(
        Request(engine::net::WebRequest::Get(urlPost + HTTPData::GenerateURL(data), Limits), std::move(callback)));
}

void HTTPClientMain::GETFullUrl(const std::string& urlPost, const HTTPData::Dictionary& data, HTTPCallback callback) {
    GET(urlPost, data, std::move(callback));
}

void HTTPClientMain::GETFullUrl(const std::string& urlPost, HTTPCallback callback) {
    StartRoutine(Request(engine::net::WebRequest::Get(urlPost, Limits), std::move(callback)));
}

void HTTPClientMain::POST(const std::string& urlPost, const HTTPData::Dictionary* data, HTTPCallback callback) {
    engine::Log::Debug("POST parameters: " + Described(data));
    // The conditional yields a temporary dictionary, a copy of `*data` or an empty one, so null is
    // never dereferenced. The routine is given only the finished request, not the caller's
    // pointer.
    auto request = engine::net::WebRequest::PostForm(urlPost, data ? *data : HTTPData::Dictionary{}, Limits);
    StartRoutine(Request(std::move(request), std::move(callback)));
}

void HTTPClientMain::POSTFullUrl(const std::string& urlPost, const HTTPData::Dictionary* data, HTTPCallback callback) {
    POST(urlPost, data, std::move(callback));
}

// Both parameters are taken by value because the routine outlives the call that started it.
engine::Routine HTTPClientMain::Request(std::shared_ptr<engine::net::WebRequest> request, HTTPCallback callback) {
    // Must exist before the wait: when the routine is destroyed while suspended, this object's
    // destructor is what aborts the request.
    const engine::net::AbortOnExit abort(request);
    engine::net::WebRequestSystem::SendWithCurrent(request);
    // A named wait: GCC 12 destroys the captures of a lambda that is a temporary inside a
    // co_await expression twice.
    engine::WaitUntil finished([request] { return request->done(); });
    co_await finished;
    if (callback) callback(HTTPResponseCallback(request));
}

}  // namespace ZorvGame

REGISTER_COMPONENT(ZorvGame::HTTPClientMain);
