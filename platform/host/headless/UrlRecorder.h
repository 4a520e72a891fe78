#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/log/Logger.h"
#include "platform/system/UrlOpener.h"

namespace platform {

// The address opener of a headless run: no browser starts. Each address goes, a line each, into the
// file when one is given (written as it comes, so a reader sees it during the run), and to the log.
class UrlRecorder : public UrlOpener {
public:
    // Without a file the addresses are only logged; null when the file can't be written.
    static std::shared_ptr<UrlRecorder> make(const std::optional<std::filesystem::path>& file);

    bool open(const std::string& address, const std::string& target) override;

private:
    std::ofstream out_;
    Logger log{"platform.host.headless::UrlRecorder"};
};

}  // namespace platform
