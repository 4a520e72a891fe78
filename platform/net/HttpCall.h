#pragma once

#include <memory>
#include <utility>

namespace platform {

// The owner's hold on one request. Dropping it, or letting it go out of scope, ends the request: a
// running transfer is stopped and the completion never runs, also when it was already queued. The
// client watches the hold through a weak pointer, so it never calls into a gone owner.
class HttpCall {
public:
    HttpCall() = default;
    explicit HttpCall(std::shared_ptr<void> hold) : hold_(std::move(hold)) {}
    HttpCall(HttpCall&&) noexcept = default;
    HttpCall& operator=(HttpCall&&) noexcept = default;
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    void drop() { hold_.reset(); }

private:
    std::shared_ptr<void> hold_;
};

}  // namespace platform
