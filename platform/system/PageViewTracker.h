#pragma once

#include <string>

namespace platform {

// The analytics facility (a Runtime service): counts the pages a user goes through, under an account
// of the analytics service. Delivery is the tracker's own; its failures never reach the caller.
class PageViewTracker {
public:
    virtual ~PageViewTracker() = default;
    virtual void trackPageview(const std::string& accountId, const std::string& pagePath) = 0;
};

}  // namespace platform
