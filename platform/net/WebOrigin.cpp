/*
 * Finds the origin of an address by plain text search and returns it as an unaltered prefix of the
 * input. The other methods rest on that: isOrigin compares the prefix with the whole text,
 * isLoopback looks at its host, and moveTo cuts it off by length.
 */
#include "platform/net/WebOrigin.h"

#include <cctype>

namespace platform {

namespace {

// The length of "http://" or "https://" at the start, in any letter case; 0 for other schemes.
std::size_t schemeLength(const std::string& address) {
    const auto startsWith = [&address](const char* prefix) {
        std::size_t i = 0;
        for (; prefix[i]; ++i)
            if (i >= address.size() ||
                std::tolower(static_cast<unsigned char>(address[i])) != static_cast<unsigned char>(prefix[i]))
                return false;
        return true;
    };
    if (startsWith("http://")) return 7;
    if (startsWith("https://")) return 8;
    return 0;
}

}  // namespace

std::string WebOrigin::of(const std::string& address) {
    const std::size_t scheme = schemeLength(address);
    if (scheme == 0) return "";
    const std::size_t end = address.find_first_of("/?#", scheme);
    const std::string authority = address.substr(scheme, end == std::string::npos ? end : end - scheme);
    // A user part ("user@host") would let the text before "@" pass for the host.
    if (authority.empty() || authority.find('@') != std::string::npos || authority[0] == ':') return "";
    return address.substr(0, scheme) + authority;
}

bool WebOrigin::isOrigin(const std::string& text) {
    // The empty text needs its own test, since of("") returns "" and would compare equal.
    return !text.empty() && of(text) == text;
}

bool WebOrigin::isLoopback(const std::string& address) {
    const std::string origin = of(address);
    if (origin.empty()) return false;
    std::string host = origin.substr(schemeLength(origin));
    // Tested before the cut at the first colon, because this host contains colons itself; only a
    // port may follow the bracket.
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

std::string WebOrigin::moveTo(const std::string& address, const std::string& origin) {
    const std::string old = of(address);
    return origin + (old.empty() ? address : address.substr(old.size()));
}

}  // namespace platform
