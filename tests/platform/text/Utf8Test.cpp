#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

using platform::Utf8;

TEST(Utf8, DecodesAndEncodesEveryLength) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // A é € 😀
    const std::u32string decoded = Utf8::decode(text);
    EXPECT_EQ(decoded, (std::u32string{U'A', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(Utf8::encode(decoded), text);
}

TEST(Utf8, MalformedSequencesBecomeOneReplacementEachAndKeepTheRest) {
    const char32_t R = Utf8::REPLACEMENT;
    const struct {
        const char* bytes;
        std::u32string decoded;
    } cases[] = {
        {"\xC3", {R}},              // cut off at the end
        {"\xC3(", {R, U'('}},       // cut off before an ASCII character
        {"\xE2\x82(", {R, U'('}},   // three-byte sequence missing its last byte
        {"\xC0\xAF", {R}},          // overlong '/'
        {"\xED\xA0\x80", {R}},      // a surrogate
        {"\xF4\x90\x80\x80", {R}},  // beyond U+10FFFF
        {"\xFF!", {R, U'!'}},       // never a lead byte
        {"\x80!", {R, U'!'}},       // a stray continuation byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::decode(c.bytes), c.decoded) << c.bytes;
    EXPECT_EQ(Utf8::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
