#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/log/Logger.h"
#include "platform/net/LoopHttpClient.h"

struct emscripten_fetch_t;

namespace platform {

// HTTP in the browser through emscripten's fetch: the browser keeps the cookies (sent to the page's
// own server and, for another server, only as that server's CORS rules allow), follows redirects and
// checks certificates. Completions are queued on the run loop; a dropped call's request is aborted on
// the loop's next turn, and so is one whose answer grew past its cap or that timed out.
class WebHttpClient final : public LoopHttpClient {
public:
    explicit WebHttpClient(RunLoop& loop, const Settings* settings = nullptr);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    [[nodiscard]] HttpCall send(HttpRequest request, Completion done) override;

private:
    struct Transfer;
    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    static void progressed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch);
    // Ends an unfinished fetch with the failure.
    void end(emscripten_fetch_t* fetch, HttpResult result);
    void pump();

    Subscription pump_;
    std::unordered_map<emscripten_fetch_t*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
