/*
 * Listens on a free loopback port and, on each call of serve, moves the waiting connections as far
 * as they can go. A connection is accepted, collects its request over as many calls as that takes,
 * then gets the fixed answer and is closed. Between calls waiting_ holds those whose request is
 * still incomplete.
 */
#include "tests/support/SocketTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

SocketTestServer::SocketTestServer() {
    // Non-blocking, so that the accept loop in serve ends when no connection is left.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address asks for port 0, so the system picks a free one and getsockname reads it back;
    // on a failure port_ stays 0.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
}

SocketTestServer::~SocketTestServer() {
    for (const auto& connection : waiting_)
        ::close(connection.first);
    if (listener_ >= 0) ::close(listener_);
}

std::string SocketTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void SocketTestServer::serve() {
    // Without an answer nothing is accepted, so clients stay connected in the backlog and hear
    // nothing.
    if (answer_.empty()) return;
    for (int client; (client = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        waiting_.push_back({client, {}});
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // The request is read whole first (closing with unread bytes would reset the connection); the
        // client writes it on its own turns, so nothing here may wait for it.
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(it->first, buffer, sizeof buffer, 0)) > 0)
            it->second.append(buffer, static_cast<std::size_t>(n));
        // A blank line ends the request's headers. Until it comes the connection is kept for the
        // next call, unless n is 0: the client has closed its side and will send no more.
        if (it->second.find("\r\n\r\n") == std::string::npos && n != 0) {
            ++it;
            continue;
        }
        std::size_t sent = 0;
        while (sent < answer_.size()) {
            // A client that has gone makes send fail instead of raising SIGPIPE, which would end
            // the test process.
            n = ::send(it->first, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            else if (errno != EAGAIN && errno != EINTR)
                break;
        }
        ::shutdown(it->first, SHUT_WR);
        ::close(it->first);
        it = waiting_.erase(it);
    }
}

}  // namespace testsupport
