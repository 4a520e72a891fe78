#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/net/HttpClient.h"

namespace platform {

class RunLoop;

// Fetches over the run's HTTP client, with the address rules of the loaders (AssetAddress). The remote
// source serves http and https addresses as given. A content source serves content paths under its
// base address (the configured content address): the path as the loaders fold it, with its query
// kept, since over HTTP the "?v=" version suffix is what tells caches the versions apart; a fragment
// never goes out. Whatever the source does not serve fails without a request. Only a 2xx answer
// counts as loaded. Dropping the hold ends the request.
class HttpAssetSource : public AssetSource {
public:
    // The remote source.
    HttpAssetSource(std::shared_ptr<HttpClient> client, RunLoop& loop);
    // A content source under base, an http or https address with a host and without query or fragment
    // ("/" is added when it does not end with one). Null, with the reason in error, for any other base.
    static std::shared_ptr<HttpAssetSource> forContent(std::shared_ptr<HttpClient> client, RunLoop& loop,
                                                       const std::string& base, std::string& error);

    Hold fetch(const std::string& address, std::size_t maxBytes, Completion done) override;

private:
    HttpAssetSource(std::shared_ptr<HttpClient> client, RunLoop& loop, std::optional<std::string> contentBase)
        : client_(std::move(client)), loop_(loop), contentBase_(std::move(contentBase)) {}

    // The address to request, or empty with the reason in why.
    std::string requestAddress(const std::string& address, std::string& why) const;

    std::shared_ptr<HttpClient> client_;
    RunLoop& loop_;
    std::optional<std::string> contentBase_;
};

}  // namespace platform
