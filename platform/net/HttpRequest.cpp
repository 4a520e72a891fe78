/*
 * Builds requests for the client to send and checks whether one may go out. The factories check
 * nothing themselves: a bad address or header is found only when refusal() is called on the
 * finished request.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/FormEncoding.h"
#include "platform/system/WebAddress.h"

namespace platform {

HttpRequest HttpRequest::get(std::string url, const Fields& query) {
    HttpRequest request;
    request.url = FormEncoding::appendQuery(std::move(url), query);
    return request;
}

HttpRequest HttpRequest::postForm(std::string url, const Fields& fields) {
    // Without fields there is no body to describe, so the Content-Type header is left out as well.
    if (fields.empty()) return postEmpty(std::move(url));
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = FormEncoding::encode(fields);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

HttpRequest HttpRequest::postEmpty(std::string url) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::postRaw(std::string url, std::string body, Headers headers) {
    HttpRequest request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return request;
}

// Gives the first reason found, as a static text the caller need not free.
const char* HttpRequest::refusal() const {
    if (url.empty()) return "empty address";
    if (!WebAddress::isWeb(url)) return "only http and https addresses are allowed";
    for (const auto& [name, value] : headers)
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            return "malformed header";
    return nullptr;
}

}  // namespace platform
