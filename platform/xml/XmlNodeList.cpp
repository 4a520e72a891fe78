/*
 * Applies each lookup to every node held and gathers the results in list order, so an empty list
 * yields empty results all along a path.
 */
#include "platform/xml/XmlNodeList.h"

namespace platform {

XmlNodeList::XmlNodeList(XmlNode node) {
    if (node) nodes_.push_back(std::move(node));
}

XmlNodeList XmlNodeList::children(std::string_view name) const {
    std::vector<XmlNode> found;
    for (const XmlNode& node : nodes_)
        for (const XmlNode& child : node.children(name))
            found.push_back(child);
    return XmlNodeList(std::move(found));
}

XmlNodeList XmlNodeList::attribute(std::string_view name) const {
    std::vector<XmlNode> found;
    // Nodes without the attribute leave no gap, so positions in the result need not match this
    // list.
    for (const XmlNode& node : nodes_)
        if (XmlNode a = node.attribute(name)) found.push_back(std::move(a));
    return XmlNodeList(std::move(found));
}

std::string XmlNodeList::text() const {
    std::string text;
    for (const XmlNode& node : nodes_)
        text += node.text();
    return text;
}

}  // namespace platform
