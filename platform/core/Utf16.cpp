/*
 * Converts between 16-bit units and UTF-8 by way of code points. Input that is not well formed
 * never stops a conversion: the bad part becomes U+FFFD and reading goes on behind it. toUtf8 and
 * isValidUtf16 pair surrogates by the same test, which must stay the same for validity to mean a
 * lossless conversion.
 */
#include "platform/core/Utf16.h"

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The lead byte tells the length and each later byte carries six bits: U+00E9 becomes C3 A9,
// U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split in halves: U+1F600 leaves F600, which
        // gives D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// The code point of the well-formed UTF-8 sequence at s[i] and its length, or 0 for the length
// when the bytes there are no such sequence (overlong forms and encoded surrogates included).
char32_t decodeUtf8At(std::string_view s, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // A length of 0 is the only sign of failure, as the returned 0 is also the valid code point of
    // a zero byte.
    length = 0;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    size_t n;
    char32_t c, min;
    // min is the smallest code point that needs this many bytes; a smaller result means an
    // overlong form.
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte (80 to BF) or a byte from F8 up cannot begin a sequence.
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // C0 80 decodes to 0, below the minimum of 80 hex, and is refused.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    length = n;
    return c;
}
}  // namespace

std::string toUtf8(std::u16string_view units) {
    std::string out;
    // Only a starting size, as one unit can need three bytes.
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex.
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result, as no byte yields more than one unit.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length;
        const char32_t c = decodeUtf8At(utf8, i, length);
        if (length == 0) {
            appendUtf16(out, kReplacement);
            // Skips a single byte, so a valid sequence right behind a broken one is still found.
            // The cut-off pair E2 82 gives two replacements.
            ++i;
        } else {
            appendUtf16(out, c);
            i += length;
        }
    }
    return out;
}

bool isValidUtf16(std::u16string_view units) {
    for (size_t i = 0; i < units.size(); ++i) {
        // A pair is stepped over whole, or its low half would be taken for a lone surrogate.
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            ++i;
        else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i]))
            return false;
    }
    return true;
}

}  // namespace platform
