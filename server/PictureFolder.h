#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "server/PictureScaler.h"

namespace server {

// The server's picture files: the three sizes of each stored picture, named by a key of 32 random
// hexadecimal digits ("<key>-original.png", "-medium", "-small"). A picture is written whole and
// durably (each file synced and renamed into place, then the folder synced) before any row names its
// key, so after a crash a row's picture is always there; what no row names is a leftover.
class PictureFolder {
public:
    static constexpr const char* kSizes[] = {"original", "medium", "small"};

    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& path() const { return folder_; }
    // Makes the folder; false, with the reason, when it cannot.
    bool create(std::string* error) const;
    // Writes the sizes under a new key and returns it; empty text, with nothing left behind, when a
    // write failed.
    std::string write(const PictureScaler::Sizes& sizes) const;
    // The file of one size ("original", "medium", "small") of the key's picture.
    std::filesystem::path file(const std::string& key, const std::string& size) const;
    void remove(const std::string& key) const;
    // Removes every file but the pictures of the keys: files a crash left half-written, and pictures
    // whose row was never committed or has gone.
    void removeAllBut(const std::set<std::string>& keys) const;

private:
    std::filesystem::path folder_;
};

}  // namespace server
