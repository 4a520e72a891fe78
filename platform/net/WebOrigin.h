#pragma once

#include <string>

namespace platform {

// The origin of an http(s) address: scheme, host and port ("http://127.0.0.1:8765"), the part that
// names the server. Letter case is kept as written; a host is required.
class WebOrigin {
public:
    // The origin of an http or https address; "" for any other address and for one without a host.
    static std::string of(const std::string& address);
    // True when the text is an origin and nothing more (no path, query, fragment or user part).
    static bool isOrigin(const std::string& text);
    // The address moved to the origin: an http(s) address keeps its path and query under the new
    // origin; any other text (a path, or "") gets the origin put before it.
    static std::string moveTo(const std::string& address, const std::string& origin);
    // True for an http(s) address on this machine: the host "localhost", an address 127.x.x.x or
    // "[::1]" (as local play's community server is).
    static bool isLoopback(const std::string& address);
};

}  // namespace platform
