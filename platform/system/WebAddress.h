#pragma once

#include <string>
#include <string_view>

namespace platform {

// Addresses for the browser. Only http and https addresses may be handed over: any other scheme could
// start a local program or read a local file. Links in texts may be relative to the website.
class WebAddress {
public:
    WebAddress() = delete;

    // An http or https address (the scheme in any letter case) with a host after "://".
    static bool isWeb(std::string_view address);
    // The link against base, which must be a web address for a relative link to resolve: a link with a
    // scheme stays as it is, "//host/x" takes the base's scheme, "/x" its scheme and host, "?q" its
    // path, "#f" its path and query, and any other relative link the folder of its path. Blanks around
    // the link are dropped, as browsers do. Empty when a relative link has no web address to go by.
    static std::string resolve(std::string_view link, std::string_view base);
    // The host of an address with "://": what follows it up to the path, query or fragment, without
    // a user part and a port ("127.0.0.1" of "http://127.0.0.1:8765/x"). Empty for any other text.
    static std::string host(std::string_view address);
};

}  // namespace platform
