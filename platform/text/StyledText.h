#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform {

// Text as runs of one format each, ready for layout: what the simple-HTML parser makes of a fragment,
// or a plain text in one format. A line break is the character '\n'; a run may belong to a link.
class StyledText {
public:
    struct Link {
        std::string url;
        // The browser window to open it in ("_blank": a new one); empty for the default.
        std::string target;
    };
    struct Run {
        std::u32string text;
        TextFormat format;
        // Index into links(), or -1.
        int link = -1;
    };

    explicit StyledText(TextFormat defaultFormat = {}) : defaultFormat_(std::move(defaultFormat)) {}
    // UTF-8 text in one format; "\r\n" and "\r" become line breaks.
    static StyledText plain(std::string_view utf8, const TextFormat& format);

    // Adds text, joining it to the last run when format and link are the same. Carriage returns
    // become line breaks.
    void append(std::u32string_view text, const TextFormat& format, int link = -1);
    // Returns the new link's index.
    int addLink(Link link);
    // The text with "\r\n" and "\r" as '\n'.
    static std::u32string withLineBreaks(std::u32string_view text);

    // The format of an empty text and of whatever follows the last run.
    const TextFormat& defaultFormat() const { return defaultFormat_; }
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<Link>& links() const { return links_; }
    std::size_t length() const;
    bool empty() const { return runs_.empty(); }
    // The characters without formats, in UTF-8.
    std::string text() const;

private:
    TextFormat defaultFormat_;
    std::vector<Run> runs_;
    std::vector<Link> links_;
};

}  // namespace platform
