#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Logger.h"
#include "platform/text/TextStyle.h"

namespace platform {

// Styles by selector: an element name ("h1", any letter case) or a class (".label", exact case). Built
// in code with setStyle or read from CSS-like text:
//   h1, h2 { font-weight: bold; font-size: 14px; color: #0099FF; leading: 10 }
// Properties: color, font-family, font-size, font-weight (bold, normal), leading, text-align (left,
// center, right) and display (inline, block, none); others are skipped, as CSS does.
class StyleSheet {
public:
    // Rules add to the styles already there, property by property. On an error (bad syntax, a bad
    // selector or value) nothing is changed and error says where and why.
    bool parseCSS(std::string_view css, std::string* error = nullptr);
    void setStyle(std::string_view selector, const TextStyle& style);
    // Null when the sheet holds no style of that selector.
    const TextStyle* style(std::string_view selector) const;
    std::vector<std::string> styleNames() const;
    bool empty() const { return styles_.empty(); }
    void clear() { styles_.clear(); }

private:
    // The selector as stored, or empty for one that is not a plain element or class name.
    static std::string selectorKey(std::string_view selector);
    // Sets one property; false, with the reason, for a value it cannot take.
    bool declare(TextStyle& style, const std::string& property, std::string_view value,
                 std::string& reason) const;

    platform::Logger log{"platform.text::StyleSheet"};
    std::map<std::string, TextStyle, std::less<>> styles_;
};

}  // namespace platform
