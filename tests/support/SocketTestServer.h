#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A plain TCP server on 127.0.0.1 for what the community server never does. Without an answer it
// takes connections (the system's backlog completes them) and never sends a byte: a server that
// stalls. With one, serve() accepts each waiting connection, sends the bytes as they are (an answer
// without a length, say) and closes it. Everything runs on the caller's thread.
class SocketTestServer {
public:
    SocketTestServer();
    ~SocketTestServer();
    SocketTestServer(const SocketTestServer&) = delete;
    SocketTestServer& operator=(const SocketTestServer&) = delete;

    std::string url(const std::string& path = "/") const;
    void setAnswer(std::string bytes) { answer_ = std::move(bytes); }
    // Answers the connections that are waiting; call it between the turns of a wait.
    void serve();

private:
    int listener_ = -1;
    int port_ = 0;
    std::string answer_;
    // Accepted connections and what their requests brought so far.
    std::vector<std::pair<int, std::string>> waiting_;
};

}  // namespace testsupport
