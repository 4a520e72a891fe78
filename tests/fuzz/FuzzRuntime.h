#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Runtime.h"
#include "platform/log/LogContext.h"

namespace fuzzsupport {

// One run for one fuzz input: a fresh Runtime on a manual clock (so the class space and every other
// service start empty) and a log that takes nothing, as the parsers log every refusal.
class FuzzRuntime {
public:
    FuzzRuntime();
    ~FuzzRuntime();
    FuzzRuntime(const FuzzRuntime&) = delete;
    FuzzRuntime& operator=(const FuzzRuntime&) = delete;

    platform::Runtime& runtime() { return *runtime_; }

    static std::string_view text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

private:
    std::shared_ptr<platform::LogContext> previousLog_;
    std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace fuzzsupport
