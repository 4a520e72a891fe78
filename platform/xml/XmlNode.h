#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
template <class Ch>
class xml_attribute;
}  // namespace rapidxml

namespace platform {

class XmlNodeList;

// One element or attribute of an XmlDocument, or none. A node keeps its document alive, so it can be
// kept as long as needed; copies are cheap. Lookups on none give none.
class XmlNode {
public:
    XmlNode() = default;

    bool isNull() const { return !element_ && !attribute_; }
    explicit operator bool() const { return !isNull(); }
    bool isElement() const { return element_ != nullptr; }
    bool isAttribute() const { return attribute_ != nullptr; }

    // "" for none.
    std::string name() const;
    // An attribute's value as written. An element's text content: every text and CDATA section inside
    // it, in document order, without the white space that only lays the file out (around the text,
    // and white space alone between two tags).
    std::string text() const;

    // The first child element of that name (names are case-sensitive).
    XmlNode child(std::string_view name) const;
    // Every child element of that name, in document order.
    XmlNodeList children(std::string_view name) const;
    XmlNode attribute(std::string_view name) const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<const void> document, rapidxml::xml_node<char>* element)
        : document_(std::move(document)), element_(element) {}
    XmlNode(std::shared_ptr<const void> document, rapidxml::xml_attribute<char>* attribute)
        : document_(std::move(document)), attribute_(attribute) {}

    std::shared_ptr<const void> document_;
    rapidxml::xml_node<char>* element_ = nullptr;
    rapidxml::xml_attribute<char>* attribute_ = nullptr;
};

}  // namespace platform

// children() returns a list: including the node brings the list too.
#include "platform/xml/XmlNodeList.h"
