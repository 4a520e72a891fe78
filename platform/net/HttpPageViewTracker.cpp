/*
 * Sends page views as independent requests and keeps each call in running_ under its own id until
 * the completion erases it. The constructor reduces every unusable setup to an empty address_, so
 * trackPageview() has just that and the account id to test before it uses http_.
 */
#include "platform/net/HttpPageViewTracker.h"

#include "platform/system/WebAddress.h"

namespace platform {

HttpPageViewTracker::HttpPageViewTracker(std::shared_ptr<HttpClient> http, std::string address)
    : http_(std::move(http)), address_(std::move(address)) {
    if (!address_.empty() && !WebAddress::isWeb(address_)) {
        log.error("the tracker address is not an http or https address: page views are only logged");
        address_.clear();
    }
    if (!address_.empty() && !http_) {
        log.error("no HTTP client: page views are only logged");
        address_.clear();
    }
}

void HttpPageViewTracker::trackPageview(const std::string& accountId, const std::string& pagePath) {
    if (address_.empty() || accountId.empty()) {
        log.info("page view {0} (not sent: no tracker address or account id)", pagePath);
        return;
    }
    log.debug("page view {0}", pagePath);
    const std::uint64_t id = ++nextId_;
    // The completion can capture this because destroying the tracker destroys running_, and a
    // dropped call never completes. It also relies on send() not completing inside itself: the
    // erase would then come before the entry is stored, and the entry would stay.
    running_[id] = http_->send(HttpRequest::get(address_, {{"account", accountId}, {"page", pagePath}}),
                               [this, id, pagePath](const HttpResult& result) {
                                   if (!result.ok())
                                       log.warn("page view {0} not delivered: {1} {2}", pagePath,
                                                result.outcomeName(), result.error);
                                   running_.erase(id);
                               });
}

}  // namespace platform
