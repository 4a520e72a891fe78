// The headless host's input scripts.
#include <string>

#include "platform/host/headless/HeadlessScript.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    std::string error;
    // The error text goes unread: a script that parse refuses counts as an ordinary outcome, not a
    // failure.
    platform::HeadlessScript::parse(std::string(fuzzsupport::FuzzRuntime::text(data, size)), error);
    return 0;
}
