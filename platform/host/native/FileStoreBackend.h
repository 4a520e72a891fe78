#pragma once

#include <filesystem>
#include <optional>

#include "platform/storage/StoreBackend.h"

namespace platform {

// Keeps each key-value store in one file under a root folder: root/<folders of the path>/<name>.json.
// StoreLocation admits only names that stay below the root. A save writes a temporary file in the
// same folder, syncs it, renames it over the store's file and syncs the folder, so that a failed or
// interrupted save leaves the previous file whole. Folders are made as needed, private to the user.
class FileStoreBackend : public StoreBackend {
public:
    explicit FileStoreBackend(std::filesystem::path root);

    // The user's data folder: $XDG_DATA_HOME/murovant, else ~/.local/share/murovant; none when there
    // is no home folder to be found.
    static std::optional<std::filesystem::path> defaultRoot();
    // The same rule on given values of XDG_DATA_HOME and HOME (null: not set). Relative values are
    // ignored, as the XDG rules say.
    static std::optional<std::filesystem::path> rootFor(const char* xdgDataHome, const char* home);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fileOf(const StoreLocation& location) const;

    LoadResult load(const StoreLocation& location, std::string& bytes, std::string& error) override;
    bool save(const StoreLocation& location, std::string_view bytes, std::string& error) override;
    // Renames the file to "<name>.json.damaged-N" with the first N that is free.
    bool setAside(const StoreLocation& location, std::string& where, std::string& error) override;

private:
    std::filesystem::path root_;
};

}  // namespace platform
