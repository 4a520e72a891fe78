/*
 * Hands a web address to the host's opener once its scheme is accepted. Nothing is returned: a
 * refused address, a host without an opener and a failed open each end in a log entry, and the
 * caller cannot tell them from success.
 */
#include "coreLib/utils/Nets.h"

#include "platform/core/Runtime.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WebAddress.h"

namespace corelib {

const platform::Logger Nets::log{"coreLib.utils::Nets"};

void Nets::getURL(const std::string& address, const std::string& target) {
    // Tested before the opener is looked up, so a refused address never reaches it.
    if (!platform::WebAddress::isWeb(address)) {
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

}  // namespace corelib
