/*
 * Sets up the log before the runtime and undoes both in reverse.
 */
#include "tests/fuzz/FuzzRuntime.h"

#include "platform/core/ManualClock.h"

namespace fuzzsupport {

FuzzRuntime::FuzzRuntime() : previousLog_(platform::LogContext::currentShared()) {
    // Without appenders no message is even formatted.
    platform::LogContext::setCurrent(std::make_shared<platform::LogContext>());
    runtime_ = std::make_unique<platform::Runtime>(std::make_shared<platform::ManualClock>());
}

FuzzRuntime::~FuzzRuntime() {
    // Destroyed before the old log returns, so messages from its teardown are still dropped.
    runtime_.reset();
    platform::LogContext::setCurrent(previousLog_);
}

}  // namespace fuzzsupport
