#pragma once

#include <optional>
#include <string>
#include <utility>

namespace testsupport {

// What the server does instead of (or before) its own answer to one request. The waits come first:
// a delay, then a hold until the test releases it; then the connection is dropped, or the given
// answer goes out, or the server answers as it would have.
struct ServerFault {
    std::optional<int> status;
    std::string body;
    std::string contentType = "application/json";
    bool drop = false;
    int delayMs = 0;
    bool hold = false;

    static ServerFault answer(int status, std::string body, std::string contentType = "application/json") {
        ServerFault fault;
        fault.status = status;
        fault.body = std::move(body);
        fault.contentType = std::move(contentType);
        return fault;
    }
    static ServerFault notJson() { return answer(200, "<html><body>Maintenance</body></html>", "text/html"); }
    static ServerFault jsonNull() { return answer(200, "null"); }
    // Closes the connection without a byte of answer.
    static ServerFault dropConnection() {
        ServerFault fault;
        fault.drop = true;
        return fault;
    }
    static ServerFault delay(int ms) {
        ServerFault fault;
        fault.delayMs = ms;
        return fault;
    }
    // The request waits until CommunityTestServer::releaseHeld.
    static ServerFault held() {
        ServerFault fault;
        fault.hold = true;
        return fault;
    }
};

}  // namespace testsupport
