// The local store's file. Whatever it decodes must encode to a text that decodes to the same encoding
// again, or a flush would change a store that nobody touched.
#include <cstdlib>
#include <string>

#include "platform/storage/StoreFormat.h"
#include "tests/fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzRuntime run;
    std::string error;
    const auto values = platform::StoreFormat::decode(fuzzsupport::FuzzRuntime::text(data, size), error);
    if (!values) return 0;
    const std::string once = platform::StoreFormat::encode(*values);
    const auto again = platform::StoreFormat::decode(once, error);
    if (!again || platform::StoreFormat::encode(*again) != once) std::abort();
    return 0;
}
