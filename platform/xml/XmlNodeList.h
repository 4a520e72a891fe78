#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlNode.h"

namespace platform {

// The nodes a path selected (elements or attributes, in document order); it may be empty. A node
// converts to the list that holds it (none to the empty list), so a single node goes wherever a list
// does. Paths chain like the file reads: root.children("globals").children(section).children("baseUrl").
class XmlNodeList {
public:
    XmlNodeList() = default;
    XmlNodeList(XmlNode node);  // NOLINT(google-explicit-constructor): a node is a list of one
    explicit XmlNodeList(std::vector<XmlNode> nodes) : nodes_(std::move(nodes)) {}

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return nodes_.size(); }
    const XmlNode& operator[](std::size_t index) const { return nodes_[index]; }
    // None when the list is empty.
    XmlNode first() const { return nodes_.empty() ? XmlNode() : nodes_.front(); }
    std::vector<XmlNode>::const_iterator begin() const { return nodes_.begin(); }
    std::vector<XmlNode>::const_iterator end() const { return nodes_.end(); }

    // The child elements of that name of every node, in order.
    XmlNodeList children(std::string_view name) const;
    // The attribute of that name of every node that has it.
    XmlNodeList attribute(std::string_view name) const;
    // The texts of all nodes, joined.
    std::string text() const;

private:
    std::vector<XmlNode> nodes_;
};

}  // namespace platform
