#pragma once

#include <string>

#include "platform/log/Logger.h"

namespace corelib {

// Opening addresses outside the program, through the host's platform::UrlOpener.
class Nets {
public:
    Nets() = delete;

    // Opens the address in the system browser (in the apps: the system's handler for it, such as a
    // store application); "_blank" opens a new window. Only http and https addresses are handed over:
    // any other scheme could start a local program or read a local file, so it is logged and refused.
    static void getURL(const std::string& address, const std::string& target = "_blank");

private:
    static const platform::Logger log;
};

}  // namespace corelib
