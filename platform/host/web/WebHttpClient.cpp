/*
 * Runs HTTP requests through emscripten's asynchronous fetch and turns their outcomes into
 * HttpResults. The state of a request lives in a Transfer, owned by the transfers_ map and reached
 * from the fetch callbacks through userData. The success and error callbacks lead to finish, which
 * sorts the answer by its status, while the progress callback only sets flags that pump reads on
 * the run loop. Timeouts and oversized answers go through end instead. Both end and finish look
 * the fetch up in the map first, so one that was already removed gets no second result.
 */
#include "platform/host/web/WebHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace platform {

// Kept on the heap through a unique_ptr, so the address given to fetch as userData stays the same
// when the map rehashes.
struct WebHttpClient::Transfer {
    WebHttpClient* client = nullptr;
    std::size_t maxBytes = 0;
    // Set by the fetch's progress, acted on by the pump: a fetch is never closed inside its callback.
    bool progressed = false;
    bool tooLarge = false;
    RunLoop::Id timeout = 0;
    std::string body;
    // Name and value texts, then the null-terminated list of pointers into them that fetch reads.
    std::vector<std::string> headerTexts;
    std::vector<const char*> headers;
    // Expires once the caller's HttpCall lets go of its share; pump takes that as a cancel.
    std::weak_ptr<void> hold;
    Completion done;
    const char* method = "";
    bool aborting = false;
};

WebHttpClient::WebHttpClient(RunLoop& loop, const Settings* settings)
    : LoopHttpClient(loop, "platform.host.web::WebHttpClient", settings) {
    pump_ = loop_.addPump([this] { pump(); });
}

WebHttpClient::~WebHttpClient() {
    for (auto& [fetch, transfer] : transfers_) {
        loop_.cancel(transfer->timeout);
        // Set before the close, which calls failed for an unfinished fetch: without the flag,
        // finish would erase from the map while this loop walks it.
        transfer->aborting = true;
        emscripten_fetch_close(fetch);
    }
}

HttpCall WebHttpClient::send(HttpRequest request, Completion done) {
    auto hold = std::make_shared<char>();
    if (const char* reason = request.refusal()) return refuse(request, hold, std::move(done), reason);

    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->hold = hold;
    transfer->done = std::move(done);
    transfer->method = request.methodName();
    transfer->maxBytes = request.maxAnswerBytes;
    transfer->body = std::move(request.body);
    transfer->headerTexts.reserve(request.headers.size() * 2);
    for (const auto& [name, value] : request.headers) {
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    // The pointers are taken only when all texts are in place, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    for (const auto& text : transfer->headerTexts)
        transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the struct, so leaving out the last byte keeps the method
    // null-terminated.
    std::strncpy(attr.requestMethod, transfer->method, sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &WebHttpClient::succeeded;
    attr.onerror = &WebHttpClient::failed;
    attr.onprogress = &WebHttpClient::progressed;
    attr.userData = transfer.get();
    attr.requestHeaders = transfer->headers.data();
    if (request.method == HttpRequest::Method::Post) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    // The completion was moved into the transfer above, so it has to be taken back from there.
    if (!fetch) return refuse(request, hold, std::move(transfer->done), "the browser refused the request");
    log.debug("{0} started", transfer->method);
    // The callback captures the fetch pointer and not the transfer; end looks it up again, so a
    // transfer that is gone by then does no harm.
    transfer->timeout = watch(0, [this, fetch] { end(fetch, timedOut(0)); });
    transfers_.emplace(fetch, std::move(transfer));
    return HttpCall(hold);
}

void WebHttpClient::progressed(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    transfer->progressed = true;
    // The announced length, or what has come so far.
    const unsigned long long bytes =
        fetch->totalBytes > 0 ? fetch->totalBytes : fetch->dataOffset + fetch->numBytes;
    // With a cap of 4096, an announced length of 5000 raises the flag before the body is complete,
    // while exactly 4096 passes.
    if (bytes > transfer->maxBytes) transfer->tooLarge = true;
}

void WebHttpClient::end(emscripten_fetch_t* fetch, HttpResult result) {
    auto it = transfers_.find(fetch);
    if (it == transfers_.end()) return;
    Transfer& transfer = *it->second;
    loop_.cancel(transfer.timeout);
    log.info("{0} failed: {1} ({2})", transfer.method, result.outcomeName(), result.error);
    deliver(transfer.hold, std::move(transfer.done), std::move(result));
    transfer.aborting = true;
    transfers_.erase(it);
    emscripten_fetch_close(fetch);
}

void WebHttpClient::succeeded(emscripten_fetch_t* fetch) {
    static_cast<Transfer*>(fetch->userData)->client->finish(fetch);
}

void WebHttpClient::failed(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // Closing an unfinished fetch reports it as failed from inside the close.
    if (transfer->aborting) return;
    transfer->client->finish(fetch);
}

void WebHttpClient::finish(emscripten_fetch_t* fetch) {
    auto it = transfers_.find(fetch);
    if (it == transfers_.end()) return;
    Transfer& transfer = *it->second;
    HttpResult result;
    result.status = fetch->status;
    // Checked here as well, because the fetch can complete before pump has acted on the flag.
    if (fetch->numBytes > transfer.maxBytes) return end(fetch, tooLarge(fetch->status, transfer.maxBytes));
    loop_.cancel(transfer.timeout);
    if (fetch->data && fetch->numBytes > 0)
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    // The body is already copied at this point, so a 404 becomes ErrorStatus together with
    // whatever the server sent, and a 204 is an Answer with an empty body.
    if (fetch->status >= 200 && fetch->status < 300) {
        result.outcome = HttpResult::Outcome::Answer;
    } else if (fetch->status == 0) {
        // The browser tells no more of a failed connection, a refused certificate or a CORS refusal.
        result.outcome = HttpResult::Outcome::TransportFailure;
        result.error = "no answer (connection failed or refused by the browser)";
    } else {
        result.outcome = HttpResult::Outcome::ErrorStatus;
        result.error = "HTTP status " + std::to_string(fetch->status);
    }
    log.debug("{0} -> {1}", transfer.method, result.status);
    deliver(transfer.hold, std::move(transfer.done), std::move(result));
    transfers_.erase(it);
    emscripten_fetch_close(fetch);
}

void WebHttpClient::pump() {
    // Oversized fetches are collected first and ended after the walk, since end erases from the
    // map and would invalidate the iterator.
    std::vector<emscripten_fetch_t*> oversized;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Transfer& transfer = *it->second;
        // Nobody waits for this result any more, so nothing is delivered. The close comes before
        // the erase because the error callback it triggers still reads the transfer.
        if (transfer.hold.expired()) {
            loop_.cancel(transfer.timeout);
            transfer.aborting = true;
            emscripten_fetch_close(it->first);
            it = transfers_.erase(it);
            continue;
        }
        if (transfer.tooLarge) oversized.push_back(it->first);
        if (transfer.progressed) {
            transfer.progressed = false;
            emscripten_fetch_t* fetch = it->first;
            transfer.timeout = watch(transfer.timeout, [this, fetch] { end(fetch, timedOut(0)); });
        }
        ++it;
    }
    for (emscripten_fetch_t* fetch : oversized)
        end(fetch, tooLarge(fetch->status, transfers_.at(fetch)->maxBytes));
}

}  // namespace platform
