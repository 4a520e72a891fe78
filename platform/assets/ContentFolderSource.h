#pragma once

#include <filesystem>

#include "platform/assets/AssetSource.h"
#include "platform/core/RunLoop.h"

namespace platform {

// Serves content paths from a folder. It checks each address itself (AssetAddress), so nothing outside
// the folder is ever opened, and reads the file on the turn that delivers it.
class ContentFolderSource : public AssetSource {
public:
    ContentFolderSource(std::filesystem::path root, RunLoop& loop) : root_(std::move(root)), loop_(loop) {}

    Hold fetch(const std::string& address, std::size_t maxBytes, Completion done) override;

private:
    static Result read(const std::filesystem::path& root, const std::string& address, std::size_t maxBytes);

    std::filesystem::path root_;
    RunLoop& loop_;
};

}  // namespace platform
