#pragma once

#include <sys/socket.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/SocketClient.h"

namespace platform {

// SocketClient on a POSIX non-blocking TCP socket, driven by PosixSocketFactory's pump: every event is
// dispatched from pump(), so none ever arrives inside connect() or send(). It logs nothing itself, as
// a log appender may be the one sending through it.
class PosixSocketClient : public SocketClient {
public:
    // The loop's clock is read only from connect() and pump(), which run while the loop lives.
    explicit PosixSocketClient(RunLoop& loop) : loop_(loop) {}
    ~PosixSocketClient() override;

    void connect(const std::string& host, int port) override;
    bool send(std::string_view bytes) override;
    void close() override;
    bool connected() const override { return state_ == State::Connected; }
    const std::string& errorText() const override { return errorText_; }
    void setTimeout(double ms) override { timeoutMs_ = ms; }

    // Advances a pending connect, writes buffered output and reports the outcome; once per turn.
    void pump();

private:
    enum class State { Closed, Connecting, Connected, Failing };
    struct Address {
        sockaddr_storage storage;
        socklen_t length;
    };

    // Starts connecting to the next address that can be tried; false when none is left.
    bool connectNext();
    void checkConnect();
    void flush();
    // Closes the socket; the event follows at the end of the current or the next pump.
    void fail(const char* type, const std::string& reason);
    void closeSocket();

    RunLoop& loop_;
    State state_ = State::Closed;
    int fd_ = -1;
    std::string target_;  // "host:port", for error texts
    std::vector<Address> addresses_;
    size_t nextAddress_ = 0;
    int lastErrno_ = 0;
    double timeoutMs_ = DEFAULT_TIMEOUT_MS;
    double deadline_ = 0;
    // Bytes the system has not taken yet: out_ from outSent_ on.
    std::string out_;
    size_t outSent_ = 0;
    const char* failType_ = nullptr;
    std::string errorText_;
};

}  // namespace platform
