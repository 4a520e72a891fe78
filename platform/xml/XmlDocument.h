#pragma once

#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"

namespace platform {

// A parsed XML text. It owns a copy of the text and the tree built over it; copies share the tree,
// and nodes taken from it keep it alive. Parsing never throws: a text that is not well-formed XML
// (one root element, matching tags, no zero byte) gives a document without root whose error() says
// what is wrong and where. No DTD is read and no outside entity is ever fetched.
class XmlDocument {
public:
    // Empty: no root and no error.
    XmlDocument() = default;

    static XmlDocument parse(std::string_view text);

    bool ok() const { return static_cast<bool>(root_); }
    // "" unless parsing failed.
    const std::string& error() const { return error_; }
    // The root element; none when parsing failed.
    const XmlNode& root() const { return root_; }

private:
    XmlNode root_;
    std::string error_;
};

}  // namespace platform
