/*
 * Turns a log record into one message for the viewer. format() looks for a fold marker first, then
 * strips the CDATA markers and looks for a line feed, and otherwise writes a plain message.
 */
#include "coreLib/core/ExtendedSOSApender.h"

#include <string_view>

namespace corelib {

namespace {
constexpr std::string_view kFold = ":::";
constexpr std::string_view kCdataStart = "<![CDATA[";
constexpr std::string_view kCdataEnd = "]]>";

bool removeAll(std::string& text, std::string_view piece) {
    bool removed = false;
    // The search goes on from the place of the removal, so a marker that the removal joins further
    // left is missed: "]]]]>>" becomes "]]>". The loop in withoutCdataMarkers catches it on its
    // next pass.
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
        text.erase(at, piece.size());
        removed = true;
    }
    return removed;
}

// Repeated until none is left, since a removal can join the pieces of another marker ("]]]>>"); a
// "]]>" left in the text would end the viewer's CDATA section early.
std::string withoutCdataMarkers(std::string text) {
    // Ends because each repeated pass has shortened the text.
    for (;;) {
        const bool starts = removeAll(text, kCdataStart);
        const bool ends = removeAll(text, kCdataEnd);
        if (!starts && !ends) return text;
    }
}

std::string foldMessage(const char* level, const std::string& title, std::string_view body) {
    std::string out = "!SOS<showFoldMessage key=\"";
    out += level;
    out += "\"><title><![CDATA[";
    out += title;
    out += "]]></title><message><![CDATA[";
    out += body;
    out += "]]></message></showFoldMessage>\n";
    return out;
}
}  // namespace

ExtendedSOSApender::ExtendedSOSApender(std::string host, int port) : SocketAppender(std::move(host), port) {}

std::string ExtendedSOSApender::format(const platform::LogRecord& record) const {
    const char* level = platform::levelName(record.level);
    const std::string& message = record.message;
    const size_t fold = message.find(kFold);
    if (fold != std::string::npos) {
        // Sent as given: only messages without ":::" lose their CDATA markers.
        const size_t bodyStart = fold + kFold.size();
        // Text after a second marker is dropped: "a:::b:::c" gives the title "a" and the body "b".
        const size_t bodyEnd = message.find(kFold, bodyStart);
        const std::string_view body = std::string_view(message).substr(
            bodyStart, bodyEnd == std::string::npos ? std::string::npos : bodyEnd - bodyStart);
        return foldMessage(level, record.loggerName + ": " + message.substr(0, fold), body);
    }
    const std::string cleaned = withoutCdataMarkers(message);
    const size_t lineFeed = cleaned.find('\n');
    // The body keeps the line feed: "ab\ncd" splits into "ab" and "\ncd". A line feed at 0 would
    // leave nothing of the message for the title.
    if (lineFeed != std::string::npos && lineFeed > 0)
        return foldMessage(level, record.loggerName + " -- " + cleaned.substr(0, lineFeed),
                           std::string_view(cleaned).substr(lineFeed));
    std::string out = "!SOS<showMessage key=\"";
    out += level;
    out += "\">";
    out += record.loggerName;
    out += ": <![CDATA[";
    out += cleaned;
    out += "]]></showMessage>\n";
    return out;
}

}  // namespace corelib
