/*
 * Prints records in aligned columns, with milliseconds as seconds: 1500 shows as 1.500.
 */
#include "platform/log/ConsoleAppender.h"

namespace platform {

void ConsoleAppender::append(const LogRecord& record) {
    std::fprintf(stream_, "%10.3f %-5s %s - %s\n", record.timeMs / 1000.0, levelName(record.level),
                 record.loggerName.c_str(), record.message.c_str());
    // Flushed so that a crash loses no line.
    std::fflush(stream_);
}

}  // namespace platform
