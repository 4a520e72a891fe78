/*
 * Runs HTTP requests side by side on one thread with libcurl's multi interface. send checks a
 * request, wraps it in a Transfer and files it in transfers_ under its easy handle; the loop's
 * pump then moves the bytes, hands on streamed pieces, restarts time-outs and finishes what curl
 * reports done. A transfer ends by completion, by time-out or because its caller dropped the call,
 * and each way erases its entry, which frees its curl handles. The weak hold in the Transfer tells
 * whether the caller still waits.
 */
#include "platform/host/native/CurlHttpClient.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace platform {

namespace {

// Parts of an address as curl reads them; text owned by curl until freed.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string copy(text);
    curl_free(text);
    return copy;
}

}  // namespace

// One request from send to its end, owner of its easy handle, parsed address, header list and
// body. It lives on the heap because curl keeps raw pointers to it and its body, which must stay
// good when the map rehashes.
struct CurlHttpClient::Transfer {
    RunLoop* loop = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    std::weak_ptr<void> hold;
    Completion done;
    std::function<void(std::string_view)> onChunk;
    const char* method = "";
    std::string path;
    std::size_t maxBytes = 0;
    std::size_t answered = 0;  // bytes of the answer so far, those passed on included
    bool tooLarge = false;
    RunLoop::Id timeout = 0;
    curl_off_t progress = 0;  // bytes sent and received, headers included, at the last look

    // curl's write callback: stops the transfer (a write error) at the first byte past the cap.
    static size_t receive(char* data, size_t size, size_t count, void* target) {
        auto& transfer = *static_cast<Transfer*>(target);
        const size_t bytes = size * count;
        // answered never passes maxBytes, so the subtraction can't wrap. With a cap of 100 and 90
        // answered, a piece of 10 is taken and one of 11 is refused whole; returning 0 for it
        // makes curl end the transfer with CURLE_WRITE_ERROR.
        if (bytes > transfer.maxBytes - transfer.answered) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.answered += bytes;
        transfer.received.append(data, bytes);
        return bytes;
    }

    // The time-out goes first, so it can't run for a freed handle. The easy handle leaves the
    // multi handle before its cleanup, as libcurl demands, and the header list and address go last
    // because curl uses them uncopied. After a malformed address easy is null and only the address
    // is left to free.
    ~Transfer() {
        if (timeout) loop->cancel(timeout);
        if (easy) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
        curl_url_cleanup(url);
    }
};

CurlHttpClient::CurlHttpClient(RunLoop& loop, const Settings* settings)
    : LoopHttpClient(loop, "platform.host.native::CurlHttpClient", settings) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    connectTimeoutMs_ = positiveMs(settings, kConnectTimeoutSetting);
    pump_ = loop_.addPump([this] { pump(); });
}

// Transfers still running end here without a call of their completion.
CurlHttpClient::~CurlHttpClient() {
    transfers_.clear();  // the easy handles go before the share and the multi handle they use
    curl_share_cleanup(share_);
    curl_multi_cleanup(multi_);
}

HttpCall CurlHttpClient::send(HttpRequest request, Completion done) {
    auto hold = std::make_shared<char>();
    if (const char* reason = request.refusal()) return refuse(request, hold, std::move(done), reason);

    auto transfer = std::make_unique<Transfer>();
    transfer->url = curl_url();
    if (curl_url_set(transfer->url, CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK)
        return refuse(request, hold, std::move(done), "malformed address");

    transfer->loop = &loop_;
    transfer->multi = multi_;
    transfer->maxBytes = request.maxAnswerBytes;
    transfer->hold = hold;
    transfer->done = std::move(done);
    transfer->method = request.methodName();
    transfer->path = urlPart(transfer->url, CURLUPART_PATH);
    // Moved in before configure, which gives curl a pointer to this body and no copy; request
    // keeps its headers and method, which configure still reads.
    transfer->body = std::move(request.body);
    transfer->onChunk = std::move(request.onChunk);
    transfer->easy = curl_easy_init();
    configure(*transfer, request);
    curl_multi_add_handle(multi_, transfer->easy);
    log.debug("{0} {1}", transfer->method, transfer->path);
    // Taken before the Transfer is moved into the map. The time-out finds the transfer by this key
    // and keeps no reference to it.
    CURL* key = transfer->easy;
    transfer->timeout = watch(0, [this, key] { expire(key); });
    transfers_.emplace(key, std::move(transfer));
    return HttpCall(hold);
}

void CurlHttpClient::configure(Transfer& transfer, const HttpRequest& request) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_CURLU, transfer.url);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (connectTimeoutMs_) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, *connectTimeoutMs_);
    // An empty cookie file turns the engine on without reading anything; no jar file is ever set.
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // An answer that announces its length past the cap is refused before its body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));

    for (const auto& [name, value] : request.headers)
        transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        // A body is sent at once, never after waiting for "100 Continue".
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        // curl_strequal ignores case, so a caller's "content-type" counts as given.
        bool typed = false;
        for (const auto& header : request.headers)
            typed = typed || curl_strequal(header.first.c_str(), "Content-Type");
        // curl would label a body-less POST as a form; an empty POST carries no type at all.
        if (!typed) transfer.headers = curl_slist_append(transfer.headers, "Content-Type:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
}

// One turn of the client. Dropped calls go first, so no more work is done for them; then curl
// moves what it can without blocking. Chunks are passed on before finished transfers are read out,
// so a reader has its last bytes posted ahead of the completion.
void CurlHttpClient::pump() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->hold.expired()) {
            log.debug("{0} {1} dropped", it->second->method, it->second->path);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    for (auto& [key, transfer] : transfers_) {
        passChunk(*transfer);
        noteProgress(key, *transfer);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(message->easy_handle);
        if (it == transfers_.end()) continue;
        // The result is copied out first: erasing the entry removes the easy handle, after which
        // curl's message is no longer valid.
        const CURLcode code = message->data.result;
        finish(*it->second, code);
        transfers_.erase(it);
    }
}

// What a 2xx answer brought since the last turn goes to its reader through the loop, in order, ahead
// of the completion.
void CurlHttpClient::passChunk(Transfer& transfer) {
    if (!transfer.onChunk || transfer.received.empty()) return;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // The body of an error answer stays in received for finish, so a 404 page goes into the result
    // and not to the chunk reader.
    if (status < 200 || status >= 300) return;
    loop_.post([hold = transfer.hold, fn = transfer.onChunk, bytes = std::move(transfer.received)] {
        if (!hold.expired()) fn(bytes);
    });
    // A moved-from string has no promised content; clearing it keeps bytes from being passed on
    // twice.
    transfer.received.clear();
}

// Any byte sent or received since the last look starts the request's time-out again.
void CurlHttpClient::noteProgress(CURL* key, Transfer& transfer) {
    curl_off_t down = 0, up = 0;
    long headers = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(transfer.easy, CURLINFO_HEADER_SIZE, &headers);
    const curl_off_t progress = down + up + headers;
    // The test is for a difference, not a rise. With 300 bytes down, none up and 200 of headers
    // the sum is 500; a turn that still finds 500 leaves the time-out running.
    if (progress == transfer.progress) return;
    transfer.progress = progress;
    transfer.timeout = watch(transfer.timeout, [this, key] { expire(key); });
}

// Ends a request that saw no progress for too long. The status passed on is that of an answer
// begun but not finished, or 0 if none came.
void CurlHttpClient::expire(CURL* key) {
    const auto it = transfers_.find(key);
    if (it == transfers_.end()) return;
    Transfer& transfer = *it->second;
    transfer.timeout = 0;  // it has run
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result = timedOut(static_cast<int>(status));
    log.info("{0} {1} failed: {2} ({3})", transfer.method, transfer.path, result.outcomeName(), result.error);
    deliver(transfer.hold, std::move(transfer.done), std::move(result));
    transfers_.erase(it);
}

void CurlHttpClient::finish(Transfer& transfer, CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    // For a streamed 2xx answer this is empty, since pump has just passed the last bytes on.
    result.body = std::move(transfer.received);
    // curl reports an announced length past the cap as CURLE_FILESIZE_EXCEEDED and a stop by
    // receive as a write error, which the flag tells from other write errors. The result is
    // replaced whole, so the partial body isn't delivered.
    if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer.tooLarge)) {
        result = tooLarge(result.status, transfer.maxBytes);
        log.info("{0} {1} failed: {2} ({3}), status {4}", transfer.method, transfer.path,
                 result.outcomeName(), result.error, result.status);
    } else if (code != CURLE_OK) {
        result.outcome = HttpResult::Outcome::TransportFailure;
        result.error = curl_easy_strerror(code);
        log.info("{0} {1} failed: {2} ({3}), status {4}", transfer.method, transfer.path,
                 result.outcomeName(), result.error, result.status);
    } else if (status >= 200 && status < 300) {
        result.outcome = HttpResult::Outcome::Answer;
        log.debug("{0} {1} -> {2}", transfer.method, transfer.path, result.status);
    } else {
        // To curl a 404 is a completed transfer, so the status is judged here, and the body goes
        // along with the error.
        result.outcome = HttpResult::Outcome::ErrorStatus;
        result.error = "HTTP status " + std::to_string(status);
        log.info("{0} {1} failed: {2}, status {3}", transfer.method, transfer.path, result.outcomeName(),
                 result.status);
    }
    deliver(transfer.hold, std::move(transfer.done), std::move(result));
}

std::vector<std::string> CurlHttpClient::runningRequests() const {
    std::vector<std::string> running;
    for (const auto& entry : transfers_)
        if (!entry.second->hold.expired())
            running.push_back(std::string(entry.second->method) + " " + entry.second->path);
    std::sort(running.begin(), running.end());
    return running;
}

// Only waits; the bytes move in the next pump. With no transfer running curl_multi_poll still
// waits up to ms, so an idle host doesn't spin.
void CurlHttpClient::waitForActivity(int ms) {
    curl_multi_poll(multi_, nullptr, 0, ms, nullptr);
}

}  // namespace platform
