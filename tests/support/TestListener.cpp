/*
 * Plays the server side of a socket client under test, on the same thread as the client's run
 * loop. accept and receiveMessages both wait through turnUntil, which alternates a turn of the
 * loop with a short poll of the sockets. One accepted connection is held at a time, and its bytes
 * gather in received_.
 */
#include "tests/support/TestListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>

namespace testsupport {

namespace {
// The polls wait 2000 times 10 ms at most, about 20 seconds, before a wait gives up.
constexpr int kRounds = 2000;
constexpr int kPollMs = 10;
}  // namespace

TestListener::TestListener(bool listenNow, int backlog) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    assert(listenFd_ >= 0 && "TestListener: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    assert(bound && "TestListener: bind failed");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    (void)bound;
    // The port is already bound here, so port() is valid even while connections are still refused.
    if (listenNow) listen(backlog);
}

TestListener::~TestListener() {
    closeConnection();
    ::close(listenFd_);
}

void TestListener::listen(int backlog) {
    ::listen(listenFd_, backlog);
}

bool TestListener::hasPendingConnection() const {
    // A timeout of 0 only looks at the present state and accepts nothing.
    pollfd p{listenFd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool TestListener::accept(platform::RunLoop& loop) {
    return turnUntil(loop, [&] {
        // A connection that is still held satisfies the wait at once; to accept another, call
        // closeConnection first.
        if (connectionFd_ < 0)
            connectionFd_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        return connectionFd_ >= 0;
    });
}

bool TestListener::receiveMessages(platform::RunLoop& loop, size_t count) {
    return turnUntil(loop, [&] {
        readAvailable();
        // The count covers everything since construction, not since the last call: after two
        // messages, waiting for one more takes a count of 3.
        return static_cast<size_t>(std::count(received_.begin(), received_.end(), '\0')) >= count;
    });
}

void TestListener::closeConnection() {
    if (connectionFd_ >= 0) ::close(connectionFd_);
    // The -1 lets accept take a new connection and keeps the destructor from closing the
    // descriptor twice; received_ keeps its bytes.
    connectionFd_ = -1;
}

bool TestListener::turnUntil(platform::RunLoop& loop, const std::function<bool()>& done) {
    for (int round = 0; round < kRounds; ++round) {
        if (done()) return true;
        loop.turn();
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {connectionFd_, POLLIN, 0}};
        ::poll(fds, connectionFd_ >= 0 ? 2 : 1, kPollMs);
    }
    // The last round's poll may have brought what was awaited, so the condition is tested once
    // more.
    return done();
}

void TestListener::readAvailable() {
    if (connectionFd_ < 0) return;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::recv(connectionFd_, buffer, sizeof buffer, 0);
        // The accepted socket is non-blocking, so this ends the loop both when nothing more has
        // arrived yet and when the peer has closed.
        if (n <= 0) return;
        received_.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace testsupport
