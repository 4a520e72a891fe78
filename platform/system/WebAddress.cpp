/*
 * Works on web addresses as plain text, without decoding or checking their parts. resolve cuts the
 * base at a point chosen by the link's first characters and appends the link; isWeb guards it, so
 * the cuts can count on a "://" in the base. host takes the host name out of an address of any
 * scheme.
 */
#include "platform/system/WebAddress.h"

#include <cctype>

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A scheme is a letter, then letters, digits, '+', '-' or '.', ended by ':' before any '/', '?' or '#'.
bool hasScheme(std::string_view s) {
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s.substr(1)) {
        if (c == ':') return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

}  // namespace

bool WebAddress::isWeb(std::string_view address) {
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon + 3 >= address.size()) return false;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

std::string WebAddress::resolve(std::string_view link, std::string_view base) {
    link = trimmed(link);
    // Comes before the check of the base, because a link with its own scheme needs none.
    if (hasScheme(link)) return std::string(link);
    if (!isWeb(base)) return {};
    const std::size_t schemeEnd = base.find("://");
    std::size_t hostEnd = base.find_first_of("/?#", schemeEnd + 3);
    if (hostEnd == std::string_view::npos) hostEnd = base.size();
    std::size_t pathEnd = base.find_first_of("?#", hostEnd);
    if (pathEnd == std::string_view::npos) pathEnd = base.size();
    std::string out;
    if (link.substr(0, 2) == "//") {
        // Keeps the scheme with its colon, since the link brings the "//" and the host. This test
        // must precede the one for a single '/'.
        out = base.substr(0, schemeEnd + 1);
    } else if (!link.empty() && link[0] == '/') {
        out = base.substr(0, hostEnd);
    } else if (!link.empty() && link[0] == '?') {
        out = base.substr(0, pathEnd);
    } else if (link.empty() || link[0] == '#') {
        out = base.substr(0, base.find('#'));
    } else {
        // The last path segment gives way to the link: path "/a/b" with link "c" gives "/a/c". A
        // base without a path gets "/" so that the link doesn't run into the host.
        const std::string_view path = base.substr(hostEnd, pathEnd - hostEnd);
        const std::size_t slash = path.rfind('/');
        out = std::string(base.substr(0, hostEnd)) +
              (slash == std::string_view::npos ? std::string("/") : std::string(path.substr(0, slash + 1)));
    }
    out += link;
    return out;
}

std::string WebAddress::host(std::string_view address) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) return {};
    std::string_view authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host holds colons of its own.
    const std::size_t portFrom = authority.substr(0, 1) == "[" ? authority.find(']') : 0;
    // A '[' that is never closed leaves no place to look for a port, so the whole text is
    // returned.
    if (portFrom == std::string_view::npos) return std::string(authority);
    // The search starts at ']' for a bracketed host, so "[::1]:80" gives "[::1]", and "h:80" gives
    // "h".
    return std::string(authority.substr(0, authority.find(':', portFrom)));
}

}  // namespace platform
