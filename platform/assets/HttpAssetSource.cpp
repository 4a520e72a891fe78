/*
 * Turns an asset address into an HTTP GET, or into a failure when the address is of the wrong
 * kind. Whether contentBase_ is set decides the kind accepted: unset takes remote addresses as
 * given, set takes content paths and joins them to the base. fetch() lets requestAddress() judge
 * and build the address first, then hands its caller a hold on either the pending refusal or the
 * call.
 */
#include "platform/assets/HttpAssetSource.h"

#include "platform/assets/AssetAddress.h"
#include "platform/net/HttpCall.h"

namespace platform {

HttpAssetSource::HttpAssetSource(std::shared_ptr<HttpClient> client, RunLoop& loop)
    : HttpAssetSource(std::move(client), loop, std::nullopt) {}

std::shared_ptr<HttpAssetSource> HttpAssetSource::forContent(std::shared_ptr<HttpClient> client,
                                                             RunLoop& loop, const std::string& base,
                                                             std::string& error) {
    error = AssetAddress::parse(base).refusalBy(AssetAddress::Kind::Remote, base);
    if (error.empty() && base.find_first_of("?#") != std::string::npos)
        error = "\"" + base + "\" is no base address: it has a query or fragment";
    if (!error.empty()) return nullptr;
    const std::string folder = base.back() == '/' ? base : base + "/";
    // std::make_shared could not reach the private constructor, hence the plain new.
    return std::shared_ptr<HttpAssetSource>(new HttpAssetSource(std::move(client), loop, folder));
}

std::string HttpAssetSource::requestAddress(const std::string& address, std::string& why) const {
    const AssetAddress parsed = AssetAddress::parse(address);
    why = parsed.refusalBy(contentBase_ ? AssetAddress::Kind::Content : AssetAddress::Kind::Remote, address);
    if (!why.empty()) return {};
    if (!contentBase_) return address;
    const auto cut = address.find_first_of("?#");
    // For "a/b.png?v=3#top" cut is 7 and '#' is at 11, so four characters, "?v=3", are kept.
    // Without a '#' the count becomes huge and substr stops at the end; a '?' behind a '#' belongs
    // to the fragment and is dropped.
    const std::string query =
        cut != std::string::npos && address[cut] == '?' ? address.substr(cut, address.find('#') - cut) : "";
    return *contentBase_ + parsed.path() + query;
}

AssetSource::Hold HttpAssetSource::fetch(const std::string& address, std::size_t maxBytes, Completion done) {
    std::string why;
    const std::string url = requestAddress(address, why);
    if (url.empty())
        return answerLater(
            loop_, [why] { return Result::failure(why); }, std::move(done));
    HttpRequest request = HttpRequest::get(url);
    request.maxAnswerBytes = maxBytes;
    // The client never runs the completion once the call is dropped, so the hold is the call itself.
    return std::make_shared<HttpCall>(
        client_->send(std::move(request), [done = std::move(done)](const HttpResult& answer) {
            if (answer.ok()) return done({true, answer.body, {}});
            done(Result::failure(answer.outcome == HttpResult::Outcome::ErrorStatus
                                     ? answer.error
                                     : std::string(answer.outcomeName()) + ": " + answer.error));
        }));
}

}  // namespace platform
