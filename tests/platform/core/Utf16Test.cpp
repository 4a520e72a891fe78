/*
 * Checks conversion between UTF-16 and UTF-8 in both directions, with malformed input replaced by
 * U+FFFD rather than refused.
 */
#include <gtest/gtest.h>

#include "platform/core/Utf16.h"

using platform::fromUtf8;
using platform::isValidUtf16;
using platform::toUtf8;

TEST(Utf16, ConvertsUnitsToUtf8AndReplacesLoneSurrogates) {
    // The explicit lengths of 3 keep the embedded zero, which would otherwise end the string after
    // "a". A surrogate pair in the wrong order counts as two lone units and gives two
    // replacements.
    const struct {
        std::u16string units;
        std::string utf8;
        bool valid;
    } cases[] = {
        {u"", "", true},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3), true},
        {u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac", true},
        {u"\U0001F600", "\xf0\x9f\x98\x80", true},
        {u"a\xd800", "a\xef\xbf\xbd", false},
        {u"\xdc00z", "\xef\xbf\xbdz", false},
        {u"\xdc00\xd800", "\xef\xbf\xbd\xef\xbf\xbd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.units), c.utf8) << c.utf8;
        EXPECT_EQ(isValidUtf16(c.units), c.valid) << c.utf8;
        // A replaced surrogate cannot be recovered from the UTF-8, so only valid rows are
        // converted back.
        if (c.valid) {
            EXPECT_EQ(fromUtf8(c.utf8), c.units) << c.utf8;
        }
    }
}

TEST(Utf16, ReplacesEveryByteThatIsNoPartOfValidUtf8) {
    // Replacement goes byte by byte, not once per broken sequence: the last row loses two bytes,
    // gets two replacements and keeps its x.
    const struct {
        std::string utf8;
        std::u16string units;
    } cases[] = {
        {"\xff", u"\xfffd"},
        {"a\xc3", u"a\xfffd"},                              // cut short
        {"\xc0\xaf", u"\xfffd\xfffd"},                      // overlong '/'
        {"\xed\xa0\x80", u"\xfffd\xfffd\xfffd"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},  // beyond U+10FFFF
        {"\xe2\x82x", u"\xfffd\xfffdx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromUtf8(c.utf8), c.units);
}
