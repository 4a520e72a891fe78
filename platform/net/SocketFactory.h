#pragma once

#include <memory>

#include "platform/net/SocketClient.h"

namespace platform {

// The host's sockets, provided as a Runtime service. A runtime without one (the web host) has no
// plain sockets.
class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::shared_ptr<SocketClient> createSocket() = 0;
};

}  // namespace platform
