#pragma once

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/native/PosixSocketClient.h"
#include "platform/net/SocketFactory.h"

namespace platform {

// Makes PosixSocketClients and drives them all from one pump of the run loop, so that no client
// needs the loop to outlive it: a client may live on in a log context after the run ended.
class PosixSocketFactory : public SocketFactory {
public:
    explicit PosixSocketFactory(RunLoop& loop);

    std::shared_ptr<SocketClient> createSocket() override;

private:
    void pump();

    RunLoop& loop_;
    Subscription pump_;
    std::vector<std::weak_ptr<PosixSocketClient>> clients_;
};

}  // namespace platform
