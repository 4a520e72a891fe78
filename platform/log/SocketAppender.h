#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/log/Appender.h"
#include "platform/net/SocketClient.h"

namespace platform {

// Sends each message, as format() gives it in UTF-8 and followed by one zero byte, over a plain
// socket to a log viewer. init() opens the connection once per run: messages that arrive while it is
// pending are kept and go out first, in their order, once it is up; after a failure the appender
// falls silent for the rest of the run (a one-line note goes straight to stderr, not through the log).
// There is no reconnect, and nothing is read.
class SocketAppender : public Appender {
public:
    enum class State { Idle, Pending, Connected, Failed };

    explicit SocketAppender(std::string host = "", int port = 0);
    ~SocketAppender() override;

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    // Both are read by init().
    void setHost(std::string host) { host_ = std::move(host); }
    void setPort(int port) { port_ = port; }

    // Opens the connection through the runtime's SocketFactory; only the first call does anything.
    // Messages before it are dropped.
    void init();
    State state() const { return state_; }

    void append(const LogRecord& record) override;
    // The text of one message; by default "LEVEL logger - message".
    virtual std::string format(const LogRecord& record) const;

private:
    void onConnect();
    void onFailure(const std::string& reason);
    void transmit(const LogRecord& record);

    std::string host_;
    int port_;
    State state_ = State::Idle;
    std::shared_ptr<SocketClient> socket_;
    std::deque<LogRecord> cache_;
};

}  // namespace platform
