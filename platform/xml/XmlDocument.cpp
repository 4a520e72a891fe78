#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <rapidxml/rapidxml.hpp>

namespace platform {

namespace {

// rapidxml parses in place: the tree points into this copy of the text.
struct Tree {
    std::vector<char> text;
    rapidxml::xml_document<char> document;
};

struct ParseFailure {
    std::jmp_buf resume;
    const char* what = nullptr;
    const char* where = nullptr;
};

thread_local ParseFailure* activeParse = nullptr;

// Kept apart from parse() so that no object with a destructor lives in the frame that the error
// handler's longjmp returns to; rapidxml's own frames hold only pointers.
bool parseTree(Tree& tree, ParseFailure& failure) {
    activeParse = &failure;
    if (setjmp(failure.resume) != 0) {
        activeParse = nullptr;
        return false;
    }
    tree.document.parse<rapidxml::parse_validate_closing_tags>(tree.text.data());
    activeParse = nullptr;
    return true;
}

// Positions count in the caller's text, which rapidxml has not touched.
std::string describe(std::string_view text, std::size_t offset, const char* what) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "XML error at line " + std::to_string(line) + ", column " +
           std::to_string(offset - lineStart + 1) + ": " + what;
}

}  // namespace

XmlDocument XmlDocument::parse(std::string_view text) {
    XmlDocument result;
    // rapidxml reads up to the first zero byte and would silently drop the rest.
    if (std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        result.error_ = describe(text, zero, "zero byte in the text");
        return result;
    }
    auto tree = std::make_shared<Tree>();
    tree->text.reserve(text.size() + 1);
    tree->text.assign(text.begin(), text.end());
    tree->text.push_back('\0');
    ParseFailure failure;
    if (!parseTree(*tree, failure)) {
        result.error_ =
            describe(text, static_cast<std::size_t>(failure.where - tree->text.data()), failure.what);
        return result;
    }
    rapidxml::xml_node<char>* root = nullptr;
    for (auto* n = tree->document.first_node(); n; n = n->next_sibling()) {
        if (n->type() != rapidxml::node_element) continue;
        if (root) {
            result.error_ = describe(text, static_cast<std::size_t>(n->name() - tree->text.data()),
                                     "a second root element");
            return result;
        }
        root = n;
    }
    if (!root) {
        result.error_ = describe(text, text.size(), "no root element");
        return result;
    }
    result.root_ = XmlNode(std::move(tree), root);
    return result;
}

}  // namespace platform

namespace rapidxml {

// rapidxml calls this in place of throwing (RAPIDXML_NO_EXCEPTIONS) and requires that it not return.
void parse_error_handler(const char* what, void* where) {
    platform::ParseFailure* failure = platform::activeParse;
    if (!failure) {
        std::fprintf(stderr, "rapidxml used outside platform::XmlDocument: %s\n", what);
        std::abort();
    }
    failure->what = what;
    failure->where = static_cast<const char*>(where);
    std::longjmp(failure->resume, 1);
}

}  // namespace rapidxml
