#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/log/Logger.h"
#include "platform/net/HttpCall.h"
#include "platform/net/HttpClient.h"
#include "platform/system/PageViewTracker.h"

namespace platform {

// Page views over HTTP: each one is a GET of the tracker address with the query fields "account"
// (the account id) and "page" (the page path), sent and forgotten: the answer is not read and a
// failure is only logged. Without a tracker address, or without an account id, a page view is only
// logged.
class HttpPageViewTracker : public PageViewTracker {
public:
    // The setting that holds the tracker address (an http or https address).
    static constexpr const char* ADDRESS_SETTING = "analytics.trackerAddress";

    // An address that is not a web address is refused (logged), as if none were given.
    HttpPageViewTracker(std::shared_ptr<HttpClient> http, std::string address);

    void trackPageview(const std::string& accountId, const std::string& pagePath) override;

private:
    Logger log{"platform.net::HttpPageViewTracker"};
    std::shared_ptr<HttpClient> http_;
    std::string address_;
    // Each request is held until it ends; dropping the tracker ends those still running.
    std::map<std::uint64_t, HttpCall> running_;
    std::uint64_t nextId_ = 0;
};

}  // namespace platform
