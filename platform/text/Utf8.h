#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to code points and back. Texts come from the network, the store and typed input, so a
// malformed sequence becomes U+FFFD instead of being trusted.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string decode(std::string_view text);
    static void append(std::string& out, char32_t codepoint);
    static std::string encode(std::u32string_view text);
};

}  // namespace platform
