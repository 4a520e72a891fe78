#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace corelib {

// Typed reads of the nodes a path selected, with a default for an empty selection, so that a missing
// element or attribute of a configuration file is never an error. A single node, or none, may be
// passed wherever a list is taken.
class XMLs {
public:
    XMLs() = delete;

    // The text; a present but empty node gives "", not the default.
    static std::string str(const platform::XmlNodeList& nodes, const std::string& fallback = "");
    // The text read as a number (white space around it allowed); NaN for a text that is no number.
    static double num(const platform::XmlNodeList& nodes, double fallback = 0);
    // num() with the fraction dropped, wrapped to 32 bits; 0 for a text that is no number.
    static std::int32_t getInt(const platform::XmlNodeList& nodes, std::int32_t fallback = 0);
    // True exactly when getInt() reads 1 or the text is "true"; any other present text is false.
    static bool getBool(const platform::XmlNodeList& nodes, bool fallback = false);
    // Follows the "/"-separated path, each step to the first child element of that name; none as soon
    // as a step finds none.
    static platform::XmlNode getNode(const platform::XmlNode& element, std::string_view path);
};

}  // namespace corelib
