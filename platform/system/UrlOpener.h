#pragma once

#include <string>

namespace platform {

// Opens an address outside the program: the system browser, or the system's handler for it (a store
// application). The target names the browser window ("_blank": a new one).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed over.
    virtual bool open(const std::string& address, const std::string& target) = 0;
};

}  // namespace platform
