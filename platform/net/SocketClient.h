#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// A plain TCP client that sends text and reads nothing. connect() never blocks; its outcome arrives
// on a later turn of the run loop, never inside the call: "connect" once connected, or "ioError"
// (refused, unreachable, timed out, broken later) or "securityError" (the platform does not permit
// the connection). After a failure or close() the socket is closed and sends nothing more.
class SocketClient : public EventDispatcher {
public:
    static constexpr const char* CONNECT = Event::CONNECT;
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr double DEFAULT_TIMEOUT_MS = 20000;

    // A second connect() closes the first connection or attempt without an event.
    virtual void connect(const std::string& host, int port) = 0;
    // Queues the bytes in order; false, and nothing is sent, when not connected.
    virtual bool send(std::string_view bytes) = 0;
    // Closes at once; bytes the system does not take right away are dropped, and no event follows.
    virtual void close() = 0;
    virtual bool connected() const = 0;
    // Why the last connection failed, for messages.
    virtual const std::string& errorText() const = 0;
    // How long a connect may stay pending before it fails with "ioError"; 0 leaves it to the system.
    // Takes effect at the next connect().
    virtual void setTimeout(double ms) = 0;
};

}  // namespace platform
