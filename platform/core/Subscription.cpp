#include "platform/core/Subscription.h"

#include <utility>

namespace platform {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    reset();
    source_ = std::move(other.source_);
    id_ = other.id_;
    return *this;
}

void Subscription::reset() {
    // Emptied first: ending the listener destroys it, and what it held may reach this subscription.
    const std::weak_ptr<Source> source = std::move(source_);
    if (auto alive = source.lock()) alive->unsubscribe(id_);
}

}  // namespace platform
