/*
 * Converts selected XML nodes to text, numbers and flags, and walks down to a nested child by
 * path. The typed reads use the fallback just for an empty selection; malformed text that is
 * present goes through the number conversion instead.
 */
#include "coreLib/utils/XMLs.h"

#include "platform/core/Numbers.h"

namespace corelib {

std::string XMLs::str(const platform::XmlNodeList& nodes, const std::string& fallback) {
    return nodes.empty() ? fallback : nodes.text();
}

double XMLs::num(const platform::XmlNodeList& nodes, double fallback) {
    return nodes.empty() ? fallback : platform::parseNumber(nodes.text());
}

std::int32_t XMLs::getInt(const platform::XmlNodeList& nodes, std::int32_t fallback) {
    return nodes.empty() ? fallback : platform::toInt32(platform::parseNumber(nodes.text()));
}

bool XMLs::getBool(const platform::XmlNodeList& nodes, bool fallback) {
    if (nodes.empty()) return fallback;
    const std::string text = nodes.text();
    // The fraction is dropped before the comparison, so "1.9" also reads as true.
    return text == "true" || platform::toInt32(platform::parseNumber(text)) == 1;
}

platform::XmlNode XMLs::getNode(const platform::XmlNode& element, std::string_view path) {
    platform::XmlNode node = element;
    // Stops at the first empty node, which is then the result; an empty starting element comes
    // back at once.
    while (node) {
        const std::size_t slash = path.find('/');
        // "a/b" steps to a, then to b. On the last step slash is npos and substr() takes the rest.
        node = node.child(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node;
}

}  // namespace corelib
