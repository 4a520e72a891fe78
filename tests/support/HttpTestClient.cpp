/*
 * Drives real HTTP transfers from a test by alternating run loop turns with short waits on the
 * client's sockets. A fetch stores its completion in a local result and turns the loop until that
 * is filled.
 */
#include "tests/support/HttpTestClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

namespace {

// With 10 ms waits on the sockets, at most 30 s; an answer comes in milliseconds.
constexpr int kMaxRounds = 3000;
constexpr int kWaitMs = 10;

}  // namespace

HttpTestClient::HttpTestClient(TestRuntime& runtime, const platform::Settings* settings)
    : runtime_(runtime), client_(std::make_shared<platform::CurlHttpClient>(runtime.loop(), settings)) {}

platform::HttpResult HttpTestClient::fetch(platform::HttpRequest request) {
    std::optional<platform::HttpResult> result;
    const auto call = client_->send(std::move(request), [&](const platform::HttpResult& r) { result = r; });
    if (!turnUntil([&] { return result.has_value(); })) {
        ADD_FAILURE() << "no completion came";
        // The test goes on after the recorded failure, so the caller gets a default result.
        return {};
    }
    return *result;
}

bool HttpTestClient::turnUntil(const std::function<bool()>& done) {
    for (int round = 0; round < kMaxRounds; ++round) {
        runtime_.loop().turn();
        // Checked between the turn and the wait, so a completion just delivered costs no further
        // wait.
        if (done()) return true;
        client_->waitForActivity(kWaitMs);
    }
    return false;
}

}  // namespace testsupport
