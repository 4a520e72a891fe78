#include "platform/log/SocketAppender.h"

#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/net/SocketFactory.h"

namespace platform {

SocketAppender::SocketAppender(std::string host, int port) : host_(std::move(host)), port_(port) {}

SocketAppender::~SocketAppender() {
    if (socket_) socket_->close();
}

void SocketAppender::init() {
    if (state_ != State::Idle) return;
    auto* factory = Runtime::current().find<SocketFactory>();
    if (!factory) {
        onFailure("this host has no sockets");
        return;
    }
    socket_ = factory->createSocket();
    socket_->addEventListener(SocketClient::CONNECT, [this](Event&) { onConnect(); });
    for (const char* failure : {SocketClient::IO_ERROR, SocketClient::SECURITY_ERROR})
        socket_->addEventListener(failure, [this](Event&) { onFailure(socket_->errorText()); });
    state_ = State::Pending;
    socket_->connect(host_, port_);
}

void SocketAppender::append(const LogRecord& record) {
    if (state_ == State::Pending)
        cache_.push_back(record);
    else if (state_ == State::Connected)
        transmit(record);
}

void SocketAppender::onConnect() {
    // Still pending while the cache goes out: a message logged meanwhile (by format(), say) queues
    // behind the cached ones instead of overtaking them.
    while (!cache_.empty()) {
        const LogRecord record = std::move(cache_.front());
        cache_.pop_front();
        transmit(record);
    }
    state_ = State::Connected;
}

void SocketAppender::onFailure(const std::string& reason) {
    if (socket_) socket_->close();
    cache_.clear();
    state_ = State::Failed;
    // Not through the log: this appender is part of it, and the console appender carries on anyway.
    std::fprintf(stderr, "log socket %s:%d failed (%s): its messages are dropped for the rest of the run\n",
                 host_.c_str(), port_, reason.c_str());
}

void SocketAppender::transmit(const LogRecord& record) {
    std::string text = format(record);
    text.push_back('\0');
    socket_->send(text);  // a broken connection reports itself as "ioError"
}

std::string SocketAppender::format(const LogRecord& record) const {
    return std::string(levelName(record.level)) + " " + record.loggerName + " - " + record.message;
}

}  // namespace platform
