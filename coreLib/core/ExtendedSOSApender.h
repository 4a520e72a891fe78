#pragma once

#include <string>

#include "platform/log/SocketAppender.h"

namespace corelib {

// The developer log viewer's appender: each message as the viewer's XML-like text. A message with
// ":::" folds into a title (the logger and the part before it) and a body (up to a second ":::");
// any other message loses its CDATA markers and folds at its first line feed when that is not its
// first character; the rest are plain messages.
class ExtendedSOSApender : public platform::SocketAppender {
public:
    static constexpr int DEFAULT_PORT = 4444;

    explicit ExtendedSOSApender(std::string host = "", int port = DEFAULT_PORT);

    std::string format(const platform::LogRecord& record) const override;
};

}  // namespace corelib
