#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/StyleSheet.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"

namespace platform {

// Turns a fragment of simple HTML into styled text. Known elements: h1, h2 and p (blocks: each starts
// and ends a line; h1 and h2 are bold unless a style says otherwise), b, br, font (face, size: pixels
// or "+n"/"-n", color: "#rrggbb"), a (href, target), span; any element takes the sheet's style of its
// name and of its classes (class="x y"), then its own attributes. Entities: &amp; &lt; &gt; &quot;
// &apos; &nbsp; and numeric ones. Blanks and line breaks show as written.
//
// The game builds fragments from texts that may hold names from the server, so nothing in a fragment
// can break the parser: a '<' that starts no tag is text, stray closing tags are dropped, a closing tag
// ends the elements still open inside it, unclosed elements end with the text, and nesting deeper
// than MAX_DEPTH adds no further styles.
class HtmlParser {
public:
    static constexpr std::size_t MAX_DEPTH = 64;

    // The sheet, when given, must outlive the parser.
    explicit HtmlParser(TextFormat defaultFormat, const StyleSheet* sheet = nullptr)
        : defaultFormat_(std::move(defaultFormat)), sheet_(sheet) {}

    StyledText parse(std::string_view html) const;

    // The text with &, <, >, " and ' written as entities, so that it shows as itself inside a fragment.
    static std::string escape(std::string_view text);

private:
    TextFormat defaultFormat_;
    const StyleSheet* sheet_;
};

}  // namespace platform
