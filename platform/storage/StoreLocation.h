#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where a named store lives: its name and the folders of its path. Only letters, digits, '_', '-'
// and '.' make up a name or a folder, '/' separates folders, and "." and ".." are refused, so that a
// backend can turn a location into a file name that never leaves its root. Empty folders ("/",
// "//a/") are dropped: "/" and "" are the same place.
class StoreLocation {
public:
    // The location, or none (error says why) for a name or path that holds anything else.
    static std::optional<StoreLocation> of(const std::string& name, const std::string& path,
                                           std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& folders() const { return folders_; }
    // "/folder/.../name": one text per place.
    std::string key() const;

    bool operator==(const StoreLocation& other) const = default;

private:
    StoreLocation() = default;
    std::string name_;
    std::vector<std::string> folders_;
};

}  // namespace platform
