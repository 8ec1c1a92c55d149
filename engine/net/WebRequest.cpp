/*
 * Builds GET and form POST requests and records how they ended; the transfer itself runs in
 * WebRequestSystem. Abort and Fail both end in Finish, and the first outcome recorded stands.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/UrlEncoding.h"

namespace engine::net {

WebRequest::WebRequest(Method method, std::string url, std::string formBody, WebRequestLimits limits)
    : _method(method), _url(std::move(url)), _formBody(std::move(formBody)), _limits(limits) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url), std::string(), limits);
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const FormFields& fields, WebRequestLimits limits) {
    return std::make_shared<WebRequest>(Method::Post, std::move(url), EncodePairs(fields), limits);
}

void WebRequest::Abort() {
    if (_done) return;
    _aborted = true;
    Finish("aborted", 0, std::string(), false);
}

void WebRequest::Fail(std::string error) {
    if (_done) return;
    if (error.empty()) error = "failed";  // an empty error would read as success
    Finish(std::move(error), 0, std::string(), false);
}

// Overwrites the outcome without looking at _done, so a caller must check that first. An empty
// error means success, whatever the status says; the text is kept only for a completed transfer.
void WebRequest::Finish(std::string error, long status, std::string text, bool timedOut) {
    _done = true;
    _error = std::move(error);
    _status = status;
    _text = std::move(text);
    _timedOut = timedOut;
}

}  // namespace engine::net
