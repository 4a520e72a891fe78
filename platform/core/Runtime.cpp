#include "platform/core/Runtime.h"

namespace platform {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(std::shared_ptr<Clock> clock) : loop_(std::move(clock)), previous_(current_) {
    current_ = this;
}

Runtime::~Runtime() {
    // Services go first: their destructors may still reach the loop through current().
    services_.clear();
    current_ = previous_;
}

}  // namespace platform
