#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request as the core describes it, made by one of the factories; the host's client sends
// it as it stands. Fields and headers keep the caller's order.
struct HttpRequest {
    enum class Method { Get, Post };
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // The fields, percent-encoded in UTF-8, are appended to the address's query.
    static HttpRequest get(std::string url, const Fields& query = {});
    // The fields go form-encoded in the body; without fields this is an empty POST.
    static HttpRequest postForm(std::string url, const Fields& fields);
    // A POST whose body is empty: no content type, a length of 0.
    static HttpRequest postEmpty(std::string url);
    // The body goes out byte for byte with the caller's headers (content type among them).
    static HttpRequest postRaw(std::string url, std::string body, Headers headers);

    const char* methodName() const { return method == Method::Get ? "GET" : "POST"; }
    // Why no client may send the request (an empty address, a scheme other than http and https, a
    // header that could split into others), or null when it may go out.
    const char* refusal() const;

    // The most bytes an answer may carry unless the caller sets its kind's own cap.
    static constexpr std::size_t kDefaultMaxAnswerBytes = 64u << 20;

    Method method = Method::Get;
    std::string url;
    std::string body;
    Headers headers;
    // Optional: the bytes of a 2xx answer as they arrive, each piece on a later turn of the run loop and
    // before the completion, whose body then holds only the bytes not given here. A client may give
    // none and leave the whole body to the completion (the browser's). Never after the call dropped.
    std::function<void(std::string_view)> onChunk;
    // An answer (error answers too) that grows past this many bytes ends the request as a transport
    // failure, so no server can make us hold more than the answer's kind needs.
    std::size_t maxAnswerBytes = kDefaultMaxAnswerBytes;
};

}  // namespace platform
