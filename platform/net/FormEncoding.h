#pragma once

#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace platform {

// application/x-www-form-urlencoded as the server reads it: every byte of the UTF-8 text but the
// unreserved letters, digits and "-._~" becomes %XX, so a space is %20 and never the ambiguous "+".
class FormEncoding {
public:
    static std::string percentEncode(std::string_view text);
    // name=value pairs joined by "&", in the given order.
    static std::string encode(const HttpRequest::Fields& fields);
    // The address with the encoded fields added to its query (before any "#fragment").
    static std::string appendQuery(std::string url, const HttpRequest::Fields& fields);
};

}  // namespace platform
