#pragma once

#include <string>

#include "platform/storage/FileSystem.h"

namespace platform {

// The files of a desktop host: the application's private storage is the user's data folder of the
// game (or a folder the program is given), the user's directory is the home folder.
class NativeFileSystem : public FileSystem {
public:
    NativeFileSystem(std::string applicationStorage, std::string userHome);

    std::string applicationStorageDirectory() const override { return applicationStorage_; }
    std::string userDirectory() const override { return userHome_; }

    bool createDirectories(const std::string& path, std::string& error) override;
    bool writeFile(const std::string& path, std::string_view bytes, std::string& error) override;
    std::optional<std::string> readFile(const std::string& path, std::string& error) const override;
    bool exists(const std::string& path) const override;
    bool deleteFile(const std::string& path, std::string& error) override;
    int removeUnfinishedWrites(const std::string& folder) override;
    std::optional<std::vector<std::string>> list(const std::string& path, std::string& error) const override;

private:
    std::string applicationStorage_;
    std::string userHome_;
};

}  // namespace platform
