#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/log/Logger.h"

namespace corelib {

// The symmetric scramble with which an earlier version stored the login: unit i of a text is XORed
// with unit i mod 51 of the key. Only values stored that way are read back with it. The key is the
// setting "xorcipher.key" (51 letters and digits), which must keep the value those values were
// stored with. Texts are 16-bit units, any unit allowed, zero included.
class XORcipher {
public:
    static constexpr const char* kKeySetting = "xorcipher.key";
    static constexpr std::size_t kKeyLength = 51;

    XORcipher() = delete;

    // Without a usable key (no platform::Settings, the setting missing or malformed) the error is
    // logged and the text comes back unchanged.
    static std::u16string encode(std::u16string_view text);
    // The same operation: the scramble is its own inverse.
    static std::u16string decode(std::u16string_view text) { return encode(text); }

private:
    static std::optional<std::u16string> key();
    static const platform::Logger log;
};

}  // namespace corelib
