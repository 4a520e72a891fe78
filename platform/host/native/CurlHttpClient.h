#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/log/Logger.h"
#include "platform/net/LoopHttpClient.h"

namespace platform {

class Settings;

// The native HTTP client on libcurl's multi interface, driven by a pump of the run loop, so every
// transfer runs on the program thread without blocking it. One cookie engine, shared through a curl
// share object, serves all requests of the run and is never written to a file. TLS peers are
// verified. Besides the request time-out (LoopHttpClient) the setting "http.connectTimeoutMs" sets an
// optional connect time-out.
class CurlHttpClient final : public LoopHttpClient {
public:
    static constexpr const char* kConnectTimeoutSetting = "http.connectTimeoutMs";

    explicit CurlHttpClient(RunLoop& loop, const Settings* settings = nullptr);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    [[nodiscard]] HttpCall send(HttpRequest request, Completion done) override;

    // Waits at most ms for activity on the running transfers; the host's wait between two turns.
    void waitForActivity(int ms);
    std::size_t runningCount() const { return transfers_.size(); }
    // The requests still waiting for their answer, as "METHOD /path" (never the query: it may hold a
    // token); a dropped call is not among them.
    std::vector<std::string> runningRequests() const;

private:
    struct Transfer;

    void pump();
    void passChunk(Transfer& transfer);
    void noteProgress(CURL* key, Transfer& transfer);
    void expire(CURL* key);
    void finish(Transfer& transfer, CURLcode code);
    void configure(Transfer& transfer, const HttpRequest& request);

    CURLM* multi_;
    CURLSH* share_;
    std::optional<long> connectTimeoutMs_;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
    Subscription pump_;
};

}  // namespace platform
