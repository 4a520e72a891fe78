#include "coreLib/utils/XMLs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace corelib {

std::string XMLs::str(const platform::XmlNodeList& nodes, const std::string& fallback) {
    return nodes.empty() ? fallback : nodes.text();
}

double XMLs::num(const platform::XmlNodeList& nodes, double fallback) {
    return nodes.empty() ? fallback : toNumber(nodes.text());
}

std::int32_t XMLs::getInt(const platform::XmlNodeList& nodes, std::int32_t fallback) {
    return nodes.empty() ? fallback : toInt32(toNumber(nodes.text()));
}

bool XMLs::getBool(const platform::XmlNodeList& nodes, bool fallback) {
    if (nodes.empty()) return fallback;
    const std::string text = nodes.text();
    return text == "true" || toInt32(toNumber(text)) == 1;
}

platform::XmlNode XMLs::getNode(const platform::XmlNode& element, std::string_view path) {
    platform::XmlNode node = element;
    while (node) {
        const std::size_t slash = path.find('/');
        node = node.child(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node;
}

double XMLs::toNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::numeric_limits<double>::quiet_NaN();
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return *end == '\0' ? value : std::numeric_limits<double>::quiet_NaN();
}

// The 32-bit integer of a number as the game's numbers convert: fraction dropped, modulo 2^32.
std::int32_t XMLs::toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double kTwo32 = 4294967296.0;
    double wrapped = std::fmod(std::trunc(value), kTwo32);
    if (wrapped < 0) wrapped += kTwo32;
    if (wrapped >= kTwo32 / 2) wrapped -= kTwo32;
    return static_cast<std::int32_t>(wrapped);
}

}  // namespace corelib
