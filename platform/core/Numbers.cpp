/*
 * Turns doubles into text, text into doubles, and doubles into wrapped 32-bit integers.
 * formatNumber handles NaN, the infinities, zero and the sign first, then takes the digits and
 * exponent from shortestScientific and places the decimal point itself. parseNumber accepts a text
 * only when strtod and the white space after it reach the terminator.
 */
#include "platform/core/Numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {
// Shortest "d.ddde±x" that reads back as value. (libc++ 14, which em++ uses, has no floating-point
// std::to_chars.)
std::string shortestScientific(double value) {
    char buf[40];
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, value);
        // Seventeen significant digits identify a double, so precision 16 is enough to read back
        // the same value.
        if (std::strtod(buf, nullptr) == value) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17e", value);
    return buf;
}
}  // namespace

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0, so it prints without a sign.
    if (value == 0) return "0";
    if (value < 0) return formatNumber(-value).insert(0, 1, '-');

    const std::string sci = shortestScientific(value);
    const auto e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int k = static_cast<int>(digits.size());
    // 1234.5 gives "1.2345e+03": digits "12345", k = 5, n = 4, and the point goes after the fourth
    // digit.
    const int n = std::atoi(sci.c_str() + e + 1) + 1;  // value = 0.digits x 10^n

    if (k <= n && n <= 21) return digits + std::string(n - k, '0');
    if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
    // 0.00001 has n = -4 and becomes "0." plus four zeros plus "1"; 1e-7 has n = -6 and goes on to
    // the exponent form.
    if (-6 < n && n <= 0) {
        std::string out = "0.";
        out.append(static_cast<size_t>(-n), '0');
        return out.append(digits);
    }
    const int exp = n - 1;
    std::string out = digits.substr(0, 1);
    if (k > 1) out.append(".").append(digits, 1);
    out += exp < 0 ? "e-" : "e+";
    out += std::to_string(exp < 0 ? -exp : exp);
    return out;
}

double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::numeric_limits<double>::quiet_NaN();
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

std::int32_t toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kTwo32 = 4294967296.0;
    // fmod keeps the sign, so -1 stays -1, becomes 4294967295 below and folds back to -1;
    // 3000000000 ends as -1294967296.
    double wrapped = std::fmod(std::trunc(value), kTwo32);
    if (wrapped < 0) wrapped += kTwo32;
    if (wrapped >= kTwo32 / 2) wrapped -= kTwo32;
    return static_cast<std::int32_t>(wrapped);
}

}  // namespace platform
