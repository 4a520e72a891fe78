#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"

namespace testsupport {

// A TCP peer on 127.0.0.1 for tests of socket clients, on a port of its own. Every wait turns the run
// loop and then polls this listener's sockets, for a bounded number of rounds, so that a test fails
// rather than hangs when nothing comes.
class TestListener {
public:
    // Binds a free port; listens at once, or, with listenNow false, only when listen() is called:
    // until then connections to the port are refused, and no one else can take it.
    explicit TestListener(bool listenNow = true, int backlog = 16);
    ~TestListener();
    TestListener(const TestListener&) = delete;
    TestListener& operator=(const TestListener&) = delete;

    int port() const { return port_; }
    void listen(int backlog = 16);
    // Whether a connection waits to be accepted. A connect on the loopback is queued within the
    // client's call, so this needs no waiting.
    bool hasPendingConnection() const;
    // Accepts one connection; false when none came.
    bool accept(platform::RunLoop& loop);
    // Reads until the bytes received hold count zero bytes; false when they did not come.
    bool receiveMessages(platform::RunLoop& loop, size_t count);
    // Everything read so far, zero bytes included.
    const std::string& received() const { return received_; }
    // Closes the accepted connection.
    void closeConnection();

    // Turns the loop until done() holds; false when it did not.
    bool turnUntil(platform::RunLoop& loop, const std::function<bool()>& done);

private:
    void readAvailable();

    int listenFd_ = -1;
    int connectionFd_ = -1;
    int port_ = 0;
    std::string received_;
};

}  // namespace testsupport
