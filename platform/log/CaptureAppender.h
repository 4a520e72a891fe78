#pragma once

#include <string>
#include <vector>

#include "platform/log/Appender.h"

namespace platform {

// Keeps every message it gets, for tests that check what was logged.
class CaptureAppender : public Appender {
public:
    void append(const LogRecord& record) override { records_.push_back(record); }
    const std::vector<LogRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    // True when some message of the logger (any, when empty) at the level holds the text.
    bool contains(const std::string& text, Level level, const std::string& logger = "") const;
    // True when any message holds the text.
    bool contains(const std::string& text) const;

private:
    std::vector<LogRecord> records_;
};

}  // namespace platform
