/*
 * Lays partial styles over formats or over each other, and reads style values from text. A field
 * takes effect only if it is set, so the order of merging decides which style wins. The parsers
 * return nullopt for text they don't accept, which leaves a field unset when assigned to it.
 */
#include "platform/text/TextStyle.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform {

// The display field has no counterpart in a format and is left to the caller.
void TextStyle::applyTo(TextFormat& format) const {
    if (font) format.font = *font;
    if (size) format.size = *size;
    if (bold) format.bold = *bold;
    if (color) format.color = *color;
    if (leading) format.leading = *leading;
    if (align) format.align = *align;
}

void TextStyle::merge(const TextStyle& over) {
    if (over.font) font = over.font;
    if (over.size) size = over.size;
    if (over.bold) bold = over.bold;
    if (over.color) color = over.color;
    if (over.leading) leading = over.leading;
    if (over.align) align = over.align;
    if (over.display) display = over.display;
}

std::optional<std::uint32_t> TextStyle::parseColor(std::string_view text) {
    // Exactly six digits follow, so the value fits 24 bits; the short form "#fff" is refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text.substr(1)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<TextFormat::Align> TextStyle::parseAlign(std::string_view text) {
    // Only the text is lowered, so word must be in lower case. The last test refuses longer texts
    // such as "lefty".
    auto is = [text](const char* word) {
        std::size_t i = 0;
        for (; word[i]; ++i)
            if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i])
                return false;
        return i == text.size();
    };
    if (is("left")) return TextFormat::Align::Left;
    if (is("center")) return TextFormat::Align::Center;
    if (is("right")) return TextFormat::Align::Right;
    return std::nullopt;
}

std::optional<double> TextStyle::parsePixels(std::string_view text) {
    if (text.size() >= 2) {
        const std::string_view unit = text.substr(text.size() - 2);
        // Lower case only, with no blank before it: "12 px" leaves "12 ", which is refused below
        // because strtod stops at the blank.
        if (unit == "px" || unit == "pt") text.remove_suffix(2);
    }
    if (text.empty() || text.size() > 32) return std::nullopt;
    // strtod needs a terminated string, which a view doesn't promise.
    const std::string number(text);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // strtod alone would take "inf", hex and leading blanks.
    const char first = number[0];
    const bool plain = (first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.';
    // Requiring the whole text to be used refuses "12em", and the finite test refuses "1e999" and
    // "-inf".
    if (!plain || end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
    for (char c : number)
        if (c == 'x' || c == 'X') return std::nullopt;
    return value;
}

}  // namespace platform
