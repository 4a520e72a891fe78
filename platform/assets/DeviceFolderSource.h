#pragma once

#include <string>

#include "platform/assets/AssetSource.h"

namespace platform {

class FileSystem;
class RunLoop;

// Serves device files (AssetAddress) of one folder of the host's files: the device bombing store's
// pictures, which its records name by "file://" and their native path. A file directly in the folder
// is read through the FileSystem on the turn that delivers it; any other path, and every other kind
// of address, is refused.
class DeviceFolderSource : public AssetSource {
public:
    // The folder as a native path without a trailing '/'; the file system must outlive the source.
    DeviceFolderSource(std::string folder, FileSystem& files, RunLoop& loop)
        : folder_(std::move(folder)), files_(files), loop_(loop) {}

    Hold fetch(const std::string& address, std::size_t maxBytes, Completion done) override;

private:
    static Result read(const std::string& folder, FileSystem& files, const std::string& address,
                       std::size_t maxBytes);

    std::string folder_;
    FileSystem& files_;
    RunLoop& loop_;
};

}  // namespace platform
