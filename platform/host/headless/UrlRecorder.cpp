/*
 * Stands in for a browser by logging each address, optionally writing it to a file, and reporting
 * it as opened.
 */
#include "platform/host/headless/UrlRecorder.h"

namespace platform {

std::shared_ptr<UrlRecorder> UrlRecorder::make(const std::optional<std::filesystem::path>& file) {
    auto recorder = std::make_shared<UrlRecorder>();
    if (file) {
        // Truncating leaves only the addresses of this run in the file.
        recorder->out_.open(*file, std::ios::binary | std::ios::trunc);
        if (!recorder->out_) return nullptr;
    }
    return recorder;
}

bool UrlRecorder::open(const std::string& address, const std::string& target) {
    log.info("not opened in a headless run: {0} ({1})", address, target);
    if (out_.is_open()) out_ << address << '\n' << std::flush;
    return true;
}

}  // namespace platform
