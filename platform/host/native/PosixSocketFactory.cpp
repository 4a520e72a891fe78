#include "platform/host/native/PosixSocketFactory.h"

#include <algorithm>

namespace platform {

PosixSocketFactory::PosixSocketFactory(RunLoop& loop)
    : loop_(loop), pump_(loop.addPump([this] { pump(); })) {}

std::shared_ptr<SocketClient> PosixSocketFactory::createSocket() {
    auto client = std::make_shared<PosixSocketClient>(loop_);
    clients_.push_back(client);
    return client;
}

void PosixSocketFactory::pump() {
    clients_.erase(
        std::remove_if(clients_.begin(), clients_.end(), [](const auto& c) { return c.expired(); }),
        clients_.end());
    // Held for the round: a listener may drop the last other reference, or create a client.
    std::vector<std::shared_ptr<PosixSocketClient>> alive;
    for (const auto& c : clients_)
        if (auto client = c.lock()) alive.push_back(std::move(client));
    for (const auto& client : alive)
        client->pump();
}

}  // namespace platform
