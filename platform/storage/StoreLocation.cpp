/*
 * Checks a store's name and path and turns them into a location whose key is unique to the place.
 * The same rule covers the name and each folder, and since no part can hold '/', joining the parts
 * with it in key can't make two places look alike.
 */
#include "platform/storage/StoreLocation.h"

namespace platform {

namespace {
bool isSafePart(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        if (!safe) return false;
    }
    return true;
}
}  // namespace

std::optional<StoreLocation> StoreLocation::of(const std::string& name, const std::string& path,
                                               std::string* error) {
    const auto refuse = [&](const std::string& why) -> std::optional<StoreLocation> {
        if (error) *error = why;
        return std::nullopt;
    };
    StoreLocation location;
    if (!isSafePart(name)) return refuse("store name \"" + name + "\" is not allowed");
    location.name_ = name;
    size_t start = 0;
    // The bound includes path.size(), so the piece after the last '/' is visited too, even when
    // empty. "/a//b/" gives "", "a", "", "b", "" and keeps the folders a and b.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty()) {
            if (!isSafePart(folder)) return refuse("store path \"" + path + "\" is not allowed");
            location.folders_.push_back(folder);
        }
        start = end + 1;
    }
    return location;
}

std::string StoreLocation::key() const {
    std::string out;
    for (const auto& folder : folders_)
        out += "/" + folder;
    return out + "/" + name_;
}

}  // namespace platform
