/*
 * Turns field pairs into query or body text: encode() escapes names and values separately, so a
 * "&" or "=" inside them cannot be taken for a separator, and appendQuery() fits the result into
 * an existing address.
 */
#include "platform/net/FormEncoding.h"

namespace platform {

std::string FormEncoding::percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because a plain char can be negative from 0x80 up and c >> 4 would then index
        // before kHex. Byte 0xC3 gives 12 and 3, so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string FormEncoding::encode(const HttpRequest::Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string FormEncoding::appendQuery(std::string url, const HttpRequest::Fields& fields) {
    if (fields.empty()) return url;
    // The fragment comes off first, so that a "?" inside it is not mistaken for the start of a
    // query.
    const auto hash = url.find('#');
    std::string fragment;
    if (hash != std::string::npos) {
        fragment = url.substr(hash);
        url.erase(hash);
    }
    // With b=2 added, "p" becomes "p?b=2", "p?a=1#x" becomes "p?a=1&b=2#x", and "p?" gets no extra
    // separator.
    const auto question = url.find('?');
    if (question == std::string::npos)
        url += '?';
    else if (question + 1 != url.size() && url.back() != '&')
        url += '&';
    return url + encode(fields) + fragment;
}

}  // namespace platform
