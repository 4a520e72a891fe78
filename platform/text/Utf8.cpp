/*
 * Converts between UTF-8 bytes and code points without ever reporting failure: what can't be
 * represented becomes REPLACEMENT. Decoding reads the length from the lead byte, gathers
 * continuation bytes and then checks the result as a whole; encoding passes each code point
 * through append().
 */
#include "platform/text/Utf8.h"

#include <cstdint>

namespace platform {

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, as each code point uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int extra;
        // The smallest code point that needs this length. A lower one is an overlong form: C0 80
        // would decode to 0, below 0x80, and is replaced.
        char32_t cp, min;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            // A stray continuation byte or a lead of F8 and above: one replacement for each such
            // byte.
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // A broken sequence consumes only the bytes that belonged to it, so the text after it survives.
        std::size_t j = i + 1;
        for (; j < text.size() && j <= i + extra; ++j) {
            const auto byte = static_cast<std::uint8_t>(text[j]);
            // In E2 82 41 the loop stops at 41, so the first two bytes give one replacement and
            // "A" is decoded next.
            if ((byte & 0xC0) != 0x80) break;
            cp = (cp << 6) | (byte & 0x3F);
        }
        const bool complete = j == i + 1 + extra;
        const bool valid = complete && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : REPLACEMENT);
        i = j;
    }
    return out;
}

void Utf8::append(std::string& out, char32_t cp) {
    // Surrogates and values beyond Unicode are swapped before the length is chosen, so they come
    // out as the three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        append(out, cp);
    return out;
}

}  // namespace platform
