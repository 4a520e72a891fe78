#include "platform/host/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(int, murovant_open_url, (const char* address, const char* target), {
    const name = UTF8ToString(target) || "_blank";
    try {
        // A new window gets no opener: the opened page must not reach back into the game's page.
        const opened = window.open(UTF8ToString(address), name, name === "_blank" ? "noopener" : "");
        return opened || name === "_blank" ? 1 : 0;
    } catch (e) { return 0; }
});
// clang-format on

}  // namespace

namespace platform {

bool WebUrlOpener::open(const std::string& address, const std::string& target) {
    return murovant_open_url(address.c_str(), target.c_str()) != 0;
}

}  // namespace platform
