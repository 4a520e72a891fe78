#pragma once

#include <functional>
#include <memory>

#include "platform/host/native/CurlHttpClient.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

// The native HTTP client on a test runtime. The transfers are real I/O, so the waits turn the run loop
// and wait on the transfers' sockets in between, until the awaited completion has come; a bound on
// the number of rounds keeps a lost answer from hanging the test. Declare it after the server it
// talks to, so its connections close before the server stops.
class HttpTestClient {
public:
    explicit HttpTestClient(TestRuntime& runtime, const platform::Settings* settings = nullptr);

    platform::CurlHttpClient& client() { return *client_; }
    // For what holds the client as a service (an HttpAssetSource).
    const std::shared_ptr<platform::CurlHttpClient>& shared() const { return client_; }
    // Sends and waits for the completion; one that does not come fails the test.
    platform::HttpResult fetch(platform::HttpRequest request);
    // Turns the loop until done() holds; false when it did not within the bound.
    bool turnUntil(const std::function<bool()>& done);

private:
    TestRuntime& runtime_;
    std::shared_ptr<platform::CurlHttpClient> client_;
};

}  // namespace testsupport
