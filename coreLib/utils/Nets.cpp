#include "coreLib/utils/Nets.h"

#include <cctype>

#include "platform/core/Runtime.h"
#include "platform/system/UrlOpener.h"

namespace corelib {

const platform::Logger Nets::log{"coreLib.utils::Nets"};

void Nets::getURL(const std::string& address, const std::string& target) {
    if (!isWebAddress(address)) {
        log.error("getURL refused \"{0}\": only http and https addresses are opened", address);
        return;
    }
    platform::UrlOpener* opener = platform::Runtime::current().find<platform::UrlOpener>();
    if (!opener) {
        log.error("getURL \"{0}\": this host cannot open addresses", address);
        return;
    }
    if (!opener->open(address, target)) log.error("getURL \"{0}\": the address could not be opened", address);
}

// Schemes are case-insensitive; a host must follow.
bool Nets::isWebAddress(const std::string& address) {
    const std::size_t colon = address.find("://");
    if (colon == std::string::npos || colon + 3 >= address.size()) return false;
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

}  // namespace corelib
