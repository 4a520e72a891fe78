/*
 * Searches the kept records from the oldest on and stops at the first match.
 */
#include "platform/log/CaptureAppender.h"

namespace platform {

// The level must be equal, not merely as high; the text may stand anywhere in the message.
bool CaptureAppender::contains(const std::string& text, Level level, const std::string& logger) const {
    for (const auto& r : records_)
        if (r.level == level && (logger.empty() || r.loggerName == logger) &&
            r.message.find(text) != std::string::npos)
            return true;
    return false;
}

bool CaptureAppender::contains(const std::string& text) const {
    for (const auto& r : records_)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
