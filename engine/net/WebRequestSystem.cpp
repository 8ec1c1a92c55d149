#include "engine/net/WebRequestSystem.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::net {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("web requests: curl_global_init failed: ") + curl_easy_strerror(code));
        }
    });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

struct WebRequestSystem::Transfer {
    std::shared_ptr<WebRequest> request;
    Completion onDone;
    std::weak_ptr<void> owner;
    bool owned = false;
    std::unique_ptr<CURL, EasyDeleter> easy;
    bool inMulti = false;
    bool finished = false;
    // Why the transfer could not be started; it is handed back at the next poll.
    std::string setupError;
    bool overLimit = false;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// libcurl's write callback: a reply growing past the limit ends the transfer (returning less
// than was given makes libcurl fail it) and what came so far is dropped.
template <typename TransferT>
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<TransferT*>(user);
    const size_t bytes = size * count;
    if (transfer.request->IsAborted()) return 0;
    if (transfer.body.size() + bytes > transfer.request->limits().maxReplyBytes) {
        transfer.overLimit = true;
        std::string().swap(transfer.body);
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// The first option libcurl refused, as an error text; empty when it took them all.
std::string Configure(CURL* easy, const WebRequest& request, void* transfer,
                      size_t (*write)(char*, size_t, size_t, void*), char* errorBuffer) {
    const WebRequestLimits& limits = request.limits();
    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_URL, request.url().c_str());
    set(CURLOPT_PRIVATE, transfer);
    set(CURLOPT_WRITEFUNCTION, write);
    set(CURLOPT_WRITEDATA, transfer);
    // Never signals: the frame's thread must not be interrupted by a resolver timeout.
    set(CURLOPT_NOSIGNAL, 1L);
    // Aborting a transfer that is still resolving must not wait for the resolver's thread.
    set(CURLOPT_QUICK_EXIT, 1L);
    // Web requests only: a URL or a redirect to file://, ftp:// and the like is refused.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    set(CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // A reply that announces its length over the limit is refused before its body comes.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxReplyBytes));
    set(CURLOPT_USERAGENT, "Zorv");
    if (request.method() == WebRequest::Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.formBody().size()));
        // the request outlives the transfer, so its body needs no copy
        set(CURLOPT_POSTFIELDS, request.formBody().c_str());
    }
    if (code != CURLE_OK) return std::string("could not set up the transfer: ") + curl_easy_strerror(code);
    return {};
}

}  // namespace

void WebRequestSystem::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebRequestSystem::WebRequestSystem() {
    InitCurlOnce();
    _multi.reset(curl_multi_init());
    if (!_multi) Log::Error("web requests: curl_multi_init failed; every request will fail");
}

WebRequestSystem::~WebRequestSystem() {
    for (auto& transfer : _transfers) {
        Remove(*transfer);
        transfer->request->Fail("the web request system was shut down");
    }
    _transfers.clear();
}

WebRequestSystem* WebRequestSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindSystem<WebRequestSystem>();
}

void WebRequestSystem::SendWithCurrent(std::shared_ptr<WebRequest> request) {
    if (WebRequestSystem* system = Find()) {
        system->Send(std::move(request));
    } else if (request) {
        request->Fail("no web request system is running");
    }
}

void WebRequestSystem::Send(std::shared_ptr<WebRequest> request, Completion onDone) {
    Add(std::move(request), std::move(onDone), std::weak_ptr<void>(), false);
}

void WebRequestSystem::Send(std::weak_ptr<void> owner, std::shared_ptr<WebRequest> request, Completion onDone) {
    Add(std::move(request), std::move(onDone), std::move(owner), true);
}

void WebRequestSystem::Add(std::shared_ptr<WebRequest> request, Completion onDone, std::weak_ptr<void> owner,
                           bool owned) {
    if (!request) return;
    if (request->_sent) {
        Log::Error("web requests: a request was sent twice: " + request->url());
        return;
    }
    request->_sent = true;
    if (request->done()) return;  // aborted or failed before it was sent
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->owner = std::move(owner);
    transfer->owned = owned;
    Start(*transfer);
    _transfers.push_back(std::move(transfer));
}

void WebRequestSystem::Start(Transfer& transfer) {
    if (!_multi) {
        transfer.setupError = "no transfer could be made (curl_multi_init failed)";
        return;
    }
    transfer.easy.reset(curl_easy_init());
    if (!transfer.easy) {
        transfer.setupError = "no transfer could be made (curl_easy_init failed)";
        return;
    }
    transfer.setupError =
        Configure(transfer.easy.get(), *transfer.request, &transfer, &WriteBody<Transfer>, transfer.errorBuffer);
    if (!transfer.setupError.empty()) return;
    const CURLMcode code = curl_multi_add_handle(_multi.get(), transfer.easy.get());
    if (code != CURLM_OK) {
        transfer.setupError = std::string("could not start the transfer: ") + curl_multi_strerror(code);
        return;
    }
    transfer.inMulti = true;
}

void WebRequestSystem::Remove(Transfer& transfer) {
    if (transfer.inMulti) curl_multi_remove_handle(_multi.get(), transfer.easy.get());
    transfer.inMulti = false;
    transfer.easy.reset();
}

void WebRequestSystem::Complete(Transfer& transfer, int curlCode) {
    transfer.finished = true;
    long status = 0;
    if (transfer.easy) curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    Remove(transfer);
    WebRequest& request = *transfer.request;
    if (request.done()) return;  // aborted while its last bytes came
    const auto code = static_cast<CURLcode>(curlCode);
    if (!transfer.setupError.empty()) {
        request.Finish(std::move(transfer.setupError), 0, std::string(), false);
    } else if (code == CURLE_OK) {
        request.Finish(std::string(), status, std::move(transfer.body), false);
    } else if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        request.Finish("reply larger than " + std::to_string(request.limits().maxReplyBytes) + " bytes", status,
                       std::string(), false);
    } else {
        std::string error = curl_easy_strerror(code);
        if (transfer.errorBuffer[0] != '\0') error += std::string(": ") + transfer.errorBuffer;
        request.Finish(std::move(error), status, std::string(), code == CURLE_OPERATION_TIMEDOUT);
    }
}

void WebRequestSystem::Poll() {
    // Aborted transfers leave first: no more of their bytes are read, no completion runs.
    std::erase_if(_transfers, [this](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->request->IsAborted()) return false;
        Remove(*transfer);
        return true;
    });
    if (_transfers.empty()) return;

    const bool anyRunning =
        std::any_of(_transfers.begin(), _transfers.end(), [](const auto& transfer) { return transfer->inMulti; });
    if (anyRunning) {
        int running = 0;
        const CURLMcode code = curl_multi_perform(_multi.get(), &running);
        if (code != CURLM_OK) Log::Error(std::string("web requests: ") + curl_multi_strerror(code));
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            // the message is gone once its handle leaves the multi handle: read it first
            const CURLcode result = message->data.result;
            if (owner) Complete(*reinterpret_cast<Transfer*>(owner), result);
        }
    }
    for (auto& transfer : _transfers) {
        if (!transfer->finished && !transfer->setupError.empty()) Complete(*transfer, CURLE_OK);
    }

    // Handed back in the order they were sent; completions may send new requests meanwhile.
    std::vector<std::unique_ptr<Transfer>> finished;
    auto firstFinished = std::stable_partition(_transfers.begin(), _transfers.end(),
                                               [](const auto& transfer) { return !transfer->finished; });
    std::move(firstFinished, _transfers.end(), std::back_inserter(finished));
    _transfers.erase(firstFinished, _transfers.end());
    for (auto& transfer : finished) {
        if (!transfer->onDone || transfer->request->IsAborted()) continue;
        if (transfer->owned && transfer->owner.expired()) continue;
        try {
            transfer->onDone(*transfer->request);
        } catch (const std::exception& e) {
            Log::Error(std::string("web requests: a completion threw: ") + e.what() + " (" + transfer->request->url() +
                       ")");
        } catch (...) {
            Log::Error("web requests: a completion threw (" + transfer->request->url() + ")");
        }
    }
}

}  // namespace engine::net
