/*
 * Reads names, texts, children and attributes straight from the rapidxml tree, copying strings out
 * on request. Each node found is handed the same document pointer, which keeps the tree under it
 * alive.
 */
#include "platform/xml/XmlNode.h"

#include <rapidxml/rapidxml.hpp>

namespace platform {

namespace {

std::string_view nameOf(const rapidxml::xml_base<char>* node) {
    return {node->name(), node->name_size()};
}

// Walks the children because rapidxml's own element value holds just the first text piece.
// Comments are passed over: a<b>c</b><![CDATA[d]]> gives "acd".
void appendText(const rapidxml::xml_node<char>* element, std::string& out) {
    for (auto* n = element->first_node(); n; n = n->next_sibling()) {
        if (n->type() == rapidxml::node_data || n->type() == rapidxml::node_cdata)
            out.append(n->value(), n->value_size());
        else if (n->type() == rapidxml::node_element)
            appendText(n, out);
    }
}

bool isLayoutSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string XmlNode::name() const {
    if (element_) return std::string(nameOf(element_));
    if (attribute_) return std::string(nameOf(attribute_));
    return {};
}

std::string XmlNode::text() const {
    if (attribute_) return std::string(attribute_->value(), attribute_->value_size());
    if (!element_) return {};
    std::string text;
    appendText(element_, text);
    // Only the ends of the joined text are trimmed: two spaces, "a b" and a newline give begin 2,
    // end 5 and "a b". Text of nothing but white space ends with begin equal to end, giving "".
    std::size_t begin = 0, end = text.size();
    while (begin < end && isLayoutSpace(text[begin]))
        ++begin;
    while (end > begin && isLayoutSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!element_) return {};
    for (auto* n = element_->first_node(); n; n = n->next_sibling())
        if (n->type() == rapidxml::node_element && nameOf(n) == name) return {document_, n};
    return {};
}

XmlNodeList XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> found;
    if (element_)
        for (auto* n = element_->first_node(); n; n = n->next_sibling())
            if (n->type() == rapidxml::node_element && nameOf(n) == name) found.push_back({document_, n});
    return XmlNodeList(std::move(found));
}

XmlNode XmlNode::attribute(std::string_view name) const {
    if (!element_) return {};
    // Should a name occur twice, the first attribute wins.
    for (auto* a = element_->first_attribute(); a; a = a->next_attribute())
        if (nameOf(a) == name) return {document_, a};
    return {};
}

}  // namespace platform
