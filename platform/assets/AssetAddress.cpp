/*
 * Classifies an address by its text alone, without touching disk or network. parse() makes its
 * checks in a fixed order: control characters, http(s), file, other schemes, and whatever is left
 * has to qualify as a content path. A refusal is an ordinary result that carries its reason, which
 * refusalBy() builds into a message for a source that serves another kind.
 */
#include "platform/assets/AssetAddress.h"

#include <cctype>

namespace platform {

namespace {

// Only s is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The scheme of "scheme:...", or empty (RFC 3986: a letter, then letters, digits, '+', '-', '.').
std::string schemeOf(const std::string& s) {
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(s[0])))
        return {};
    // A character such as '/' before the colon rules out a scheme: "images/a:b.png" has none,
    // while "data:x" gives "data".
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = s[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return s.substr(0, colon);
}

}  // namespace

AssetAddress AssetAddress::parse(const std::string& address) {
    const auto refuse = [](std::string why) { return AssetAddress(Kind::Refused, {}, std::move(why)); };
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return refuse("it holds a control character");
    // The permitted schemes must be tested before the schemeOf() check below, which refuses every
    // scheme it finds.
    if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) {
        const auto hostStart = address.find("://") + 3;
        if (hostStart >= address.size() || address[hostStart] == '/') return refuse("it names no host");
        return AssetAddress(Kind::Remote, address, {});
    }
    if (startsWithNoCase(address, "file://")) return deviceFile(address.substr(7));
    if (!schemeOf(address).empty()) return refuse("the scheme \"" + schemeOf(address) + ":\" is not allowed");

    // Cut off before the checks that follow, so a '%' or backslash in the query or fragment
    // doesn't cause a refusal.
    std::string path = address.substr(0, address.find_first_of("?#"));
    if (path.empty()) return refuse("it is empty");
    if (path.front() == '/') return refuse("it is an absolute path");
    if (path.find('\\') != std::string::npos) return refuse("it holds a backslash");
    if (path.find('%') != std::string::npos) return refuse("it holds a percent escape");

    std::string normal;
    std::size_t start = 0;
    // Rebuilds the path from its segments: "images//./wall.png?v=2" becomes "images/wall.png". A
    // ".." is refused even where it would stay inside the folder, as in "a/../b.png". After the
    // last segment end is path.size(), so start passes it and the loop ends.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") return refuse("it leaves the content folder (\"..\")");
        if (!segment.empty() && segment != ".") normal += (normal.empty() ? "" : "/") + segment;
        start = end + 1;
    }
    if (normal.empty() || path.back() == '/') return refuse("it names no file");
    return AssetAddress(Kind::Content, normal, {});
}

AssetAddress AssetAddress::deviceFile(const std::string& path) {
    const auto refuse = [](std::string why) {
        return AssetAddress(Kind::Refused, {}, "file address: " + why);
    };
    if (path.empty() || path.front() != '/') return refuse("it names no absolute path");
    if (path.find_first_of("?#%\\") != std::string::npos)
        return refuse("it holds a query, a fragment, a percent escape or a backslash");
    // Starts behind the leading slash. The path is kept as given, so empty and "." segments are
    // refused here, not folded away as in a content path. The loop includes start == path.size(),
    // which catches the empty segment after a trailing slash.
    std::size_t start = 1;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return refuse("it holds an empty, \".\" or \"..\" segment");
        start = end + 1;
    }
    return AssetAddress(Kind::DeviceFile, path, {});
}

std::string AssetAddress::refusalBy(Kind served, const std::string& address) const {
    if (kind_ == served) return {};
    const char* wanted = served == Kind::Content      ? "a content path"
                         : served == Kind::DeviceFile ? "a device file"
                                                      : "an http or https address";
    const std::string why = kind_ == Kind::Refused      ? reason_
                            : kind_ == Kind::Remote     ? "it is a remote address"
                            : kind_ == Kind::DeviceFile ? "it is a device file"
                                                        : "it is a content path";
    return "\"" + address + "\" is not " + wanted + ": " + why;
}

}  // namespace platform
