/*
 * Reads a yes/no text in two steps: leadingInteger() sorts the number at its start into none,
 * zero, one or other, and isTrue() combines that with the words "true" and "false". What fits
 * neither answer takes the caller's fallback.
 */
#include "coreLib/utils/ValueUtils.h"

#include <cstdint>

namespace corelib {

bool ValueUtils::isTrue(std::optional<std::string_view> value, bool fallback) {
    if (!value) return fallback;
    const Leading leading = leadingInteger(*value);
    // "1abc" counts as yes because the parse stops at the letter, while "10" and "True" end at the
    // fallback.
    if (leading == Leading::One || *value == "true") return true;
    if (leading == Leading::Zero || *value == "false") return false;
    return fallback;
}

ValueUtils::Leading ValueUtils::leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // A bare "0x" is consumed as a prefix and leaves no digit, so it yields None and not Zero.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Only 0, 1 and "anything else" matter, so the value stops growing once it is past 1.
    std::uint32_t magnitude = 0;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        anyDigit = true;
        // Leading zeros leave the value at 0, so "001" is still One. The largest value reached is
        // 1 x 16 + 15 = 31, so digits of any number cannot overflow it.
        if (magnitude < 2) magnitude = magnitude * base + digit;
    }
    if (!anyDigit) return Leading::None;
    // Tested before the sign, so "-0" is Zero, whereas "-1" is Other.
    if (magnitude == 0) return Leading::Zero;
    return magnitude == 1 && !negative ? Leading::One : Leading::Other;
}

}  // namespace corelib
